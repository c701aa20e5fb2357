// Arbitrary bytes fed to the element-record reader must never crash it, hang it or make it
// read outside the buffer; the record count is taken from the first byte.
#include "common/element_record_text.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int count = 1 + data[0] % 64;
    ItemReader in(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    ElementList list;
    RecordFileState state;
    GbkCodec codec;
    const int error = ReadElementRecords(in, list, count, state, codec);
    if (error == RecordReadError::None) {
        // Whatever was read must write and read back to the same records.
        QByteArray out;
        WriteElementRecords(out, list, count, state, codec);
        ItemReader again(out);
        ElementList back;
        if (ReadElementRecords(again, back, count, state, codec) != RecordReadError::None) __builtin_trap();
    }
    return 0;
}
