// Arbitrary bytes read as a template file (or a delete backup) must never crash, hang or read
// outside the buffer; a file that reads whole must write and read back to as many records
// with the same frame.
#include "common/gbk.h"
#include "common/template_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    GbkCodec codec;
    const LoadedTemplate loaded = ParseTemplateFile(bytes, codec);
    if (!loaded.ok) {
        if (!loaded.error.isEmpty() && loaded.records.Count == 0) return 0;
        __builtin_trap();
    }
    if (loaded.count() < 1 || int(loaded.records.Items.size()) < loaded.count() + 1) __builtin_trap();
    const QByteArray written = EncodeTemplateRecords(loaded.records, loaded.count(), false);
    const LoadedTemplate again = ParseTemplateFile(written, codec);
    if (!again.ok || again.count() != loaded.count() || !(again.frame == loaded.frame)) __builtin_trap();
    return 0;
}
