// Arbitrary bytes read as the main-material list "图标\主材.txt" must never crash or hang its
// readers, and every row read writes out as a line that reads back as the same row.
#include "common/main_material_list.h"

#include <cstddef>
#include <cstdint>

namespace {

MainMaterialRow trimmed(MainMaterialRow r) {
    for (QString* f : {&r.type, &r.voltage, &r.name, &r.model, &r.flag}) *f = f->trimmed();
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto lines = gbkLines(bytes);
    if (!lines) return 0;
    for (const QString& line : *lines) {
        const MainMaterialRow row = parseMainMaterialLine(line);
        splitMainMaterialLineQuoted(line);
        if (parseMainMaterialLine(mainMaterialLine(row, FlagStyle::Quoted)) != trimmed(row)) __builtin_trap();
    }
    return 0;
}
