// Arbitrary bytes read as a GBK text file and written back must give the same bytes, and the
// written text never gains a "?" the file did not hold.
#include "common/gbk.h"
#include "common/main_material_list.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    GbkCodec codec;
    const QString text = codec.decode(bytes);
    const QByteArray back = codec.encode(text);
    if (back != QByteArrayView(bytes.data(), qsizetype(bytes.size()))) __builtin_trap();
    // The line reader of the lists: every line comes back in the text, in order.
    if (const auto lines = gbkLines(QByteArray(bytes.data(), qsizetype(bytes.size())))) {
        qsizetype at = 0;
        for (const QString& line : *lines) {
            const qsizetype found = text.indexOf(line, at);
            if (found < 0) __builtin_trap();
            at = found + line.size();
        }
    }
    return 0;
}
