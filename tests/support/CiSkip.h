#pragma once

#include <QTest>

// Skips the running test where what it needs is missing on this machine. On CI (CI=true),
// which installs everything the tests need, the same condition fails the test instead, so
// a skip can never hide a check there.
#define SKIP_OR_FAIL_ON_CI(why)                                                                                        \
    do {                                                                                                               \
        if (qEnvironmentVariable("CI") == QLatin1String("true"))                                                       \
            QFAIL(why);                                                                                                \
        QSKIP(why);                                                                                                    \
    } while (false)
