#pragma once
// Tests that need what WebAssembly under node has not got (processes, a display, an audio
// device) say so by name and are skipped there, with the reason in the test's output.
#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define INKFALL_SKIP_UNDER_NODE(reason) GTEST_SKIP() << "not under node: " << (reason)
#else
#define INKFALL_SKIP_UNDER_NODE(reason) static_cast<void>(0)
#endif
