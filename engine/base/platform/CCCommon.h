#pragma once
#include <string>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

// printf-style log to standard error, stamped with the wall time and the director's frame.
void CCLog(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
void CCLogLevel(LogLevel level, const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

// Log configuration: the lowest level written, and a sink that tests may install to read lines back.
void setLogLevel(LogLevel level);
LogLevel getLogLevel();
using LogSink = void (*)(LogLevel, const std::string&);
void setLogSink(LogSink sink);  // nullptr restores standard error
void setLogFrameSource(unsigned (*frameSource)());

// A platform message box: here it only logs.
void CCMessageBox(const char* pszMsg, const char* pszTitle);

NS_CC_END
