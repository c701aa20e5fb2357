#include "common/png_image.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

QImage ReadPngImage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull()) return image;
    // A picture the user replaced with one in another format is still shown.
    file.close();
    return QImage(path);
}

struct PngReadAhead::State {
    enum class Stage { Waiting, Reading, Read, Handed };
    struct File {
        QString path;
        Stage stage = Stage::Waiting;
        QImage image;
    };

    std::mutex mutex;
    std::condition_variable changed;
    bool listed = false;
    std::vector<File> files;
    std::jthread thread;

    File* find(const QString& path) {
        for (File& f : files)
            if (f.path == path) return &f;
        return nullptr;
    }

    void run(const std::stop_token& stop, const QString& folder, const QStringList& first, Others others) {
        const QDir dir(folder);
        std::vector<File> found;
        for (const QString& name : dir.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
            found.push_back({QDir::cleanPath(dir.filePath(name)), Stage::Waiting, {}});
        {
            std::lock_guard lock(mutex);
            files = std::move(found);
            listed = true;
        }
        changed.notify_all();
        // The window's first buttons come first, in the order it builds them, so the thread
        // stays ahead of it; the rest are taken from the back of the listing.
        std::vector<std::size_t> order;
        for (const QString& name : first)
            if (const File* f = find(QDir::cleanPath(dir.filePath(name)))) order.push_back(std::size_t(f - files.data()));
        if (others == Others::Read)
            for (std::size_t i = files.size(); i-- > 0;) order.push_back(i);
        for (std::size_t k = 0; k < order.size() && !stop.stop_requested(); ++k) {
            const std::size_t i = order[k];
            QString path;
            {
                std::lock_guard lock(mutex);
                if (files[i].stage != Stage::Waiting) continue;
                files[i].stage = Stage::Reading;
                path = files[i].path;
            }
            QImage image = ReadPngImage(path);
            {
                std::lock_guard lock(mutex);
                files[i].image = std::move(image);
                files[i].stage = Stage::Read;
            }
            changed.notify_all();
        }
        // Qt reads its own pictures, the menu bar's extension arrow among them, by asking
        // every image-format plugin whether it knows the file, which loads the plugins and
        // their libraries: a few milliseconds of the window's thread while it builds its menu
        // bar. Loaded here, once the icons are read, the window finds them loaded.
        if (!stop.stop_requested()) QImageReader::supportedImageFormats();
    }
};

PngReadAhead::PngReadAhead() = default;

PngReadAhead::PngReadAhead(const QString& folder, const QStringList& first, Others others)
    : state_(std::make_unique<State>()) {
    State* s = state_.get();
    s->thread = std::jthread([s, folder, first, others](std::stop_token stop) { s->run(stop, folder, first, others); });
}

PngReadAhead::PngReadAhead(PngReadAhead&&) noexcept = default;
PngReadAhead& PngReadAhead::operator=(PngReadAhead&&) noexcept = default;
PngReadAhead::~PngReadAhead() = default;

QImage PngReadAhead::read(const QString& path) {
    if (state_) {
        State& s = *state_;
        std::unique_lock lock(s.mutex);
        s.changed.wait(lock, [&] { return s.listed; });
        if (State::File* f = s.find(QDir::cleanPath(path))) {
            if (f->stage == State::Stage::Reading) s.changed.wait(lock, [&] { return f->stage != State::Stage::Reading; });
            if (f->stage == State::Stage::Read) {
                f->stage = State::Stage::Handed;
                return std::move(f->image);
            }
            f->stage = State::Stage::Handed;   // read below, and the thread skips it
        }
    }   // the lock goes before the file is read, so the thread goes on meanwhile
    return ReadPngImage(path);
}

void PngReadAhead::finish() { state_.reset(); }
