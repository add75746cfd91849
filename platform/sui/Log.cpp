/*
 * Writes each line to standard error after "sui: ", converting wide text to UTF-8 first.
 */
#include "platform/sui/Log.h"

#include <cstdio>

#include "platform/win/TextCodec.h"

namespace sui {

void LogLine(const std::string& line) { std::fprintf(stderr, "sui: %s\n", line.c_str()); }

void LogLine(const std::wstring& line) { LogLine(win::WideToUtf8(line)); }

}  // namespace sui
