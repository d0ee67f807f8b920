#!/usr/bin/env python3
"""Plays a window as a person does, with real input events through the X test extension (XTest)
on the display in DISPLAY: the pointer moves, the buttons go down and up, the wheel turns, keys
are struck and the window manager's close request is sent. Reads its steps from a file, one a
line ('#' starts a comment):
  window NAME SECONDS      waits up to SECONDS for a top-level window of the name; later points
                           are in its pixels from its top left
  wait-line PATTERN SECONDS  waits up to SECONDS for a line of the client's output (the file
                           given as the second argument) that holds PATTERN
  click X Y                moves there, presses and releases the left button
  drag X1 Y1 X2 Y2 STEPS   presses at the first point, moves to the second in STEPS moves, releases
  wheel X Y NOTCHES        at the point, NOTCHES of the wheel (positive away from the person,
                           buttons 4/5); 'hwheel' the same with the sideways buttons 6/7
  type TEXT                strikes the keys of TEXT (UTF-8; characters the keyboard lacks are put
                           on a spare key first)
  key NAME                 one key by its keysym name (BackSpace, Return)
  pause SECONDS
  close                    the window manager's close request (WM_DELETE_WINDOW)
  xinput.py STEPS OUTPUT   exits 1, naming the step, when one cannot be done"""
import ctypes
import ctypes.util
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
Window = ctypes.c_ulong
Display = ctypes.c_void_p
x11.XOpenDisplay.restype = Display
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [Display]
x11.XQueryTree.argtypes = [Display, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [Display, Window, ctypes.POINTER(ctypes.c_char_p)]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [Display, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [Display, Window, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [Display]
x11.XSync.argtypes = [Display, ctypes.c_int]
x11.XCloseDisplay.argtypes = [Display]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XTranslateCoordinates.argtypes = [Display, Window, Window, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(Window)]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [Display, ctypes.c_ulong]
x11.XDisplayKeycodes.argtypes = [Display, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
x11.XGetKeyboardMapping.argtypes = [Display, ctypes.c_ubyte, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
x11.XChangeKeyboardMapping.argtypes = [Display, ctypes.c_int, ctypes.c_int, ctypes.POINTER(ctypes.c_ulong),
                                       ctypes.c_int]
xtst.XTestQueryExtension.argtypes = [Display, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                     ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
xtst.XTestFakeMotionEvent.argtypes = [Display, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [Display, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [Display, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


class Failed(Exception):
    pass


class Person:
    def __init__(self, display, output):
        self.display = display
        self.output = output
        self.window = None
        self.origin = (0, 0)
        self.spare = None  # a keycode with no keysym, for characters the keyboard lacks

    def find(self, name):
        root, parent = Window(), Window()
        children, count = ctypes.POINTER(Window)(), ctypes.c_uint()
        if not x11.XQueryTree(self.display, x11.XDefaultRootWindow(self.display), ctypes.byref(root),
                              ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count)):
            return None
        found = None
        for i in range(count.value):
            title = ctypes.c_char_p()
            if x11.XFetchName(self.display, children[i], ctypes.byref(title)) and title.value:
                if title.value.decode("utf-8", "replace") == name:
                    found = children[i]
                x11.XFree(title)
        if children:
            x11.XFree(children)
        return found

    def wait_window(self, name, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.window = self.find(name)
            if self.window:
                x, y, child = ctypes.c_int(), ctypes.c_int(), Window()
                x11.XTranslateCoordinates(self.display, self.window, x11.XDefaultRootWindow(self.display), 0, 0,
                                          ctypes.byref(x), ctypes.byref(y), ctypes.byref(child))
                self.origin = (x.value, y.value)
                return
            time.sleep(0.1)
        raise Failed(f"no window named {name}")

    def wait_line(self, pattern, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                with open(self.output, encoding="utf-8", errors="replace") as f:
                    if any(pattern in line for line in f):
                        return
            except OSError:
                pass
            time.sleep(0.1)
        raise Failed(f"no line with '{pattern}' in {seconds} s")

    def sync(self, pause=0.05):
        x11.XSync(self.display, 0)
        time.sleep(pause)

    def move(self, x, y):
        xtst.XTestFakeMotionEvent(self.display, -1, self.origin[0] + x, self.origin[1] + y, 0)
        self.sync()

    def button(self, number, down):
        xtst.XTestFakeButtonEvent(self.display, number, 1 if down else 0, 0)
        self.sync()

    def click(self, x, y):
        self.move(x, y)
        self.button(1, True)
        self.button(1, False)

    def drag(self, x1, y1, x2, y2, steps):
        self.move(x1, y1)
        self.button(1, True)
        for i in range(1, steps + 1):
            self.move(x1 + (x2 - x1) * i // steps, y1 + (y2 - y1) * i // steps)
        self.sync(0.2)  # the finger rests before it lifts: no coasting
        self.button(1, False)

    def wheel(self, x, y, notches, sideways):
        self.move(x, y)
        away, towards = (6, 7) if sideways else (4, 5)
        for _ in range(abs(notches)):
            self.button(away if notches > 0 else towards, True)
            self.button(away if notches > 0 else towards, False)

    def keycode(self, keysym):
        code = x11.XKeysymToKeycode(self.display, keysym)
        if code:
            return code
        # The keyboard lacks it: it goes on a spare key.
        if self.spare is None:
            low, high = ctypes.c_int(), ctypes.c_int()
            x11.XDisplayKeycodes(self.display, ctypes.byref(low), ctypes.byref(high))
            per = ctypes.c_int()
            count = high.value - low.value + 1
            mapping = x11.XGetKeyboardMapping(self.display, low.value, count, ctypes.byref(per))
            for i in range(count - 1, -1, -1):
                if all(mapping[i * per.value + j] == 0 for j in range(per.value)):
                    self.spare = low.value + i
                    break
            x11.XFree(mapping)
            if self.spare is None:
                raise Failed("no spare key for a character the keyboard lacks")
        syms = (ctypes.c_ulong * 2)(keysym, keysym)
        x11.XChangeKeyboardMapping(self.display, self.spare, 2, syms, 1)
        self.sync(0.2)
        return self.spare

    def strike(self, keysym):
        code = self.keycode(keysym)
        xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.sync()

    def type(self, text):
        for ch in text:
            point = ord(ch)
            # Latin-1 keysyms are their own code points; the others are Unicode keysyms.
            keysym = point if 0x20 <= point <= 0x7E else 0x1000000 + point
            if 0xA0 <= point <= 0xFF:
                keysym = point
            if ch.isalpha() and ch.isupper() and point < 0x80:
                # The shifted letter: its lower-case key with Shift.
                shift = x11.XKeysymToKeycode(self.display, x11.XStringToKeysym(b"Shift_L"))
                xtst.XTestFakeKeyEvent(self.display, shift, 1, 0)
                self.strike(ord(ch.lower()))
                xtst.XTestFakeKeyEvent(self.display, shift, 0, 0)
                self.sync()
            else:
                self.strike(keysym)

    def key(self, name):
        keysym = x11.XStringToKeysym(name.encode())
        if not keysym:
            raise Failed(f"no key {name}")
        self.strike(keysym)

    def close(self):
        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = self.window
        event.xclient.message_type = x11.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x11.XInternAtom(self.display, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(self.display, self.window, 0, 0, ctypes.byref(event))
        self.sync()


def main():
    steps, output = sys.argv[1], sys.argv[2]
    display = x11.XOpenDisplay(None)
    if not display:
        print("xinput: no X display")
        return 1
    ints = [ctypes.c_int() for _ in range(4)]
    if not xtst.XTestQueryExtension(display, *[ctypes.byref(i) for i in ints]):
        print("xinput: the X server has no test extension")
        return 1
    person = Person(display, output)
    with open(steps, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, raw in enumerate(lines, 1):
        line = raw.split(" #")[0].strip() if not raw.lstrip().startswith("type ") else raw.strip()
        if not line or line.startswith("#"):
            continue
        word, _, rest = line.partition(" ")
        args = rest.split()
        try:
            if word == "window":
                person.wait_window(args[0], float(args[1]))
            elif word == "wait-line":
                pattern, _, seconds = rest.rpartition(" ")
                person.wait_line(pattern, float(seconds))
            elif word == "click":
                person.click(int(args[0]), int(args[1]))
            elif word == "drag":
                person.drag(*[int(a) for a in args[:4]], int(args[4]))
            elif word in ("wheel", "hwheel"):
                person.wheel(int(args[0]), int(args[1]), int(args[2]), word == "hwheel")
            elif word == "type":
                person.type(rest)
            elif word == "key":
                person.key(args[0])
            elif word == "pause":
                time.sleep(float(args[0]))
            elif word == "close":
                person.close()
            else:
                raise Failed(f"no step {word}")
        except (Failed, IndexError, ValueError) as e:
            print(f"xinput: line {number} ({line}): {e}")
            x11.XCloseDisplay(display)
            return 1
        print(f"xinput: {line}", flush=True)
    x11.XCloseDisplay(display)
    return 0


sys.exit(main())
