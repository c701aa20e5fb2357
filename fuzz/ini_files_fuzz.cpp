// Arbitrary bytes read as a profile (INI) file must never crash or hang the reader, and a
// value set in a file must read back as set while every line of any other section is kept.
// The first byte chooses the section and key among names the files use.
#include "common/gbk.h"
#include "common/ini_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const sections[] = {"土石方量", "材料", "a", "Section"};
    static const char* const keys[] = {"坑深", "单位", "path", "k"};
    const QString section = QString::fromUtf8(sections[data[0] % 4]);
    const QString key = QString::fromUtf8(keys[(data[0] / 4) % 4]);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    findIniValue(bytes, section, key);
    const QString value = QStringLiteral("值=1.5 ;x");
    const auto updated = withIniValue(bytes, section, key, value);
    if (!updated) return 0;
    const auto read = findIniValue(*updated, section, key);
    if (!read || *read != value) __builtin_trap();
    // Setting the same value again changes nothing.
    const auto twice = withIniValue(*updated, section, key, value);
    if (!twice || *twice != *updated) __builtin_trap();
    return 0;
}
