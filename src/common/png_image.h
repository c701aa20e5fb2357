// The program's own pictures (button icons, sub-tool strips) are PNG files.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

// The picture at path, or a null image when it is missing or unreadable. It is read as a PNG
// first: naming the format spares the reader from asking every image-format plugin whether it
// knows the file, which loads them and their libraries at start-up. A file in another format
// is then read as any picture is.
QImage ReadPngImage(const QString& path);

// The PNG files of one folder, read on a thread of their own while the window that shows them
// is being built: a start puts a few dozen icons on its buttons, and decoding them one after
// another held up the window. After the files the thread loads Qt's image-format plugins,
// which the window's first picture of Qt's own would otherwise load. A default-made one reads
// nothing ahead.
class PngReadAhead {
public:
    // What the thread does with the folder's files that first does not name.
    enum class Others { Read, Left };
    PngReadAhead();
    // Starts reading the folder's *.png files: those named in first (names within the folder)
    // in that order, the order in which the window asks for them, then, with Others::Read, the
    // rest. QApplication must exist (the reader's plugins).
    explicit PngReadAhead(const QString& folder, const QStringList& first = {}, Others others = Others::Read);
    PngReadAhead(PngReadAhead&&) noexcept;
    PngReadAhead& operator=(PngReadAhead&&) noexcept;
    ~PngReadAhead();

    // The picture at path, as ReadPngImage gives it. One of the folder's files is handed over
    // once from what the thread read; a file the thread has not begun is read here at once
    // rather than waited for.
    QImage read(const QString& path);
    // Stops the thread and drops what nobody asked for: from here on every read is of the
    // file itself, so a picture changed on disk later is shown as it then is.
    void finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};
