#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Fuzz targets for the readers of outside data. Each takes one input of arbitrary bytes
// and returns 0; a broken rule stops the process, which both libFuzzer and the
// regression test report. The same functions run under libFuzzer (FuzzMain.cpp) and
// over the kept inputs in tst_fuzz_regressions.
namespace Fuzz {
int commaText(const uint8_t* data, size_t size);
int profile(const uint8_t* data, size_t size);
int readings(const uint8_t* data, size_t size);
int dayFile(const uint8_t* data, size_t size);
int stepGrid(const uint8_t* data, size_t size);
int tranLog(const uint8_t* data, size_t size);
int tankArchive(const uint8_t* data, size_t size);
int water(const uint8_t* data, size_t size);
int timeTable(const uint8_t* data, size_t size);
int journalMarkup(const uint8_t* data, size_t size);
int journalDb(const uint8_t* data, size_t size);
int journalSchema(const uint8_t* data, size_t size);
int todoFile(const uint8_t* data, size_t size);
int todoLists(const uint8_t* data, size_t size);
int money(const uint8_t* data, size_t size);
int confIni(const uint8_t* data, size_t size);
int inventoryFile(const uint8_t* data, size_t size);

// A folder of this process for one target, empty on every call.
QString freshFolder(const QString& target);
// Writes the bytes to path whole.
void writeBytes(const QString& path, const uint8_t* data, size_t size);
[[noreturn]] void fail(const char* what, const char* file, int line);
} // namespace Fuzz

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            Fuzz::fail(#condition, __FILE__, __LINE__);                                                                \
    } while (false)
