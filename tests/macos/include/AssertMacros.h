#pragma once
// Hand-written stand-in for the macOS SDK's AssertMacros.h, which CarbonCore
// brings in through ApplicationServices and Carbon. Unless
// __ASSERT_MACROS_DEFINE_VERSIONS_WITHOUT_UNDERSCORES is 0 it also defines
// the bare check(), verify() and require() macros, which clash with Qt's
// headers and with any function of those names; the stand-in warns there as
// well, so that -Werror fails every file compiled without the definition.

#ifndef __ASSERT_MACROS_DEFINE_VERSIONS_WITHOUT_UNDERSCORES
#define __ASSERT_MACROS_DEFINE_VERSIONS_WITHOUT_UNDERSCORES 1
#endif

#define __Check(assertion) ((void)sizeof(!(assertion)))
#define __Verify(assertion) ((void)(assertion))
#define __Require(assertion, exceptionLabel)                                                       \
    do {                                                                                           \
        if (!(assertion))                                                                          \
            goto exceptionLabel;                                                                   \
    } while (0)

#if __ASSERT_MACROS_DEFINE_VERSIONS_WITHOUT_UNDERSCORES
#warning "AssertMacros.h defines bare check, verify and require macros: build with __ASSERT_MACROS_DEFINE_VERSIONS_WITHOUT_UNDERSCORES=0"
#define check(assertion) __Check(assertion)
#define verify(assertion) __Verify(assertion)
#define require(assertion, exceptionLabel) __Require(assertion, exceptionLabel)
#endif
