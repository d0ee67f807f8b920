#!/usr/bin/env python3
"""Closes a window as a person does with the window manager's close button: waits for a
top-level window of the name on the display (DISPLAY) and sends it WM_DELETE_WINDOW.
  close_window.py NAME [SECONDS [AFTER]]   exits 1 when no such window shows within SECONDS (30);
                                           closes it AFTER seconds more (0) of play"""
import ctypes
import ctypes.util
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
Window = ctypes.c_ulong
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_char_p)]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XFree.argtypes = [ctypes.c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    # XEvent is 24 longs whatever its kind.
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


def find(display, name):
    root, parent = Window(), Window()
    children, count = ctypes.POINTER(Window)(), ctypes.c_uint()
    if not x11.XQueryTree(display, x11.XDefaultRootWindow(display), ctypes.byref(root), ctypes.byref(parent),
                          ctypes.byref(children), ctypes.byref(count)):
        return None
    found = None
    for i in range(count.value):
        title = ctypes.c_char_p()
        if x11.XFetchName(display, children[i], ctypes.byref(title)) and title.value:
            if title.value.decode("utf-8", "replace") == name:
                found = children[i]
            x11.XFree(title)
    if children:
        x11.XFree(children)
    return found


def main():
    name = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 30
    display = x11.XOpenDisplay(None)
    if not display:
        print("close_window: no X display")
        return 1
    deadline = time.monotonic() + seconds
    window = find(display, name)
    while window is None and time.monotonic() < deadline:
        time.sleep(0.1)
        window = find(display, name)
    if window is None:
        print(f"close_window: no window named {name}")
        x11.XCloseDisplay(display)
        return 1
    time.sleep(float(sys.argv[3]) if len(sys.argv) > 3 else 0)
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)
    return 0


sys.exit(main())
