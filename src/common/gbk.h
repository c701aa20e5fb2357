// Every file the suite reads or writes is GBK on disk. We convert with GB18030, a superset
// of GBK, so that no character is ever replaced by "?": "?" separates the fields of civil
// template heads and cuts template texts, so a stray one would corrupt data.
#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

class GbkCodec {
public:
    GbkCodec();
    ~GbkCodec();
    GbkCodec(const GbkCodec&) = delete;
    GbkCodec& operator=(const GbkCodec&) = delete;

    QString decode(std::string_view bytes);
    QByteArray encode(const QString& text);

private:
    void* toUnicode_;
    void* fromUnicode_;
};

// One-shot conversions; a loop should keep one GbkCodec instead.
QString fromGbk(std::string_view bytes);
QString fromGbk(const QByteArray& bytes);
QByteArray toGbk(const QString& text);
