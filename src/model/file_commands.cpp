#include "model/file_commands.h"

#include "common/app_paths.h"
#include "common/string_helpers.h"
#include "common/whole_file.h"
#include "model/page_check.h"
#include "model/page_store.h"
#include "model/text_macros.h"
#include "model/page_store_door.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

const QString kDrawingFilter = QStringLiteral("绘图文件 *.tz (*.tz);;模板文件 *.mx (*.mx);;文本文件 *.txt (*.txt)");

QString drawingFolder(const FileSession& s) { return s.files.AppDir + QStringLiteral("/图纸"); }

QString bareName(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

bool endsWithTz(const QString& path) { return path.right(3).toLower() == QStringLiteral(".tz"); }

void updateCaptions(FileSession& s) {
    QString caption = s.files.FileToOpen.isEmpty() ? QString() : s.files.Recent.CurrentFile;
    if (!caption.isEmpty() && s.files.ReadOnly) caption += QStringLiteral("  (只读)");
    s.view.updateCaptions(f1_10_13(s.files.Recent, s.files.CaptionPrefix, caption));
}

void showPageStatus(const DocumentState& doc) {
    if (doc.ShowPageStatus) doc.ShowPageStatus();
}

void expandMacros(ElementList& page, int count, const QString& currentFile, const QDate& today) {
    for (int i = 1; i <= count; ++i) {
        ElementRecord& r = page[i];
        if (r.Kind != ElementKind::Text) continue;
        if (auto text = ExpandTextMacro(r.Text, currentFile, today)) r.Text = *text;
    }
}

// A page file that holds this page's page line and no macro is already what loading and
// saving it again would append. What the page store knows of its own page files is not read
// again: such a file is copied into the drawing file whole, and the page just saved goes from
// memory. Only a file the store knows nothing of is read to find out.
bool appendPageAsWritten(DocumentState& doc, int page, const QByteArray& current, std::vector<DrawingChunk>& out) {
    if (const PageFileFacts* known = KnownPageFile(doc, page)) {
        if (!known->appendAsIs) return false;
        if (page == doc.CurrentPage && current.size() == known->size) out.push_back(DrawingChunk{current, {}, 0});
        else out.push_back(DrawingChunk{{}, PageTempFile(doc.PageFolder, page), known->size});
        return true;
    }
    QFile f(PageTempFile(doc.PageFolder, page));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    f.close();
    NotePageFile(doc, page, bytes);
    if (!PageGoesAsWritten(bytes, page, doc.PageCounts[size_t(page)])) return false;
    out.push_back(DrawingChunk{bytes, {}, 0});
    return true;
}

// The page files of a drawing being opened: all are written aside first and only then put in
// place, so that a full disk or a locked folder leaves the open drawing's pages alone.
bool writePageFiles(const QString& folder, const std::vector<QByteArrayView>& pages, QString& why) {
    if (folder.isEmpty()) return false;
    QDir().mkpath(folder);
    std::vector<std::unique_ptr<WholeFileWriter>> staged;
    for (size_t i = 0; i < pages.size(); ++i) {
        staged.push_back(std::make_unique<WholeFileWriter>(PageTempFile(folder, int(i)), Durability::Scratch));
        if (!staged.back()->write(pages[i])) {
            why = staged.back()->errorText();
            return false;
        }
    }
    for (const auto& page : staged) {
        if (!page->commit()) {
            why = page->errorText();
            return false;
        }
    }
    return true;
}

// true: go on with opening another drawing; false: the user cancelled (取消, Esc, closing the
// box) or its save failed, stay. Esc must never count as No: the drawing's changes would go.
// A drawing just opened, started or saved and not changed since has nothing to save.
bool askToSaveOpenDrawing(FileSession& s) {
    if (s.files.FileToOpen.isEmpty() || !s.doc.Modified) return true;
    const Answer a = s.prompts.ask(QStringLiteral("是否保存对当前工程的修改？"), QStringLiteral("选择当前文件是否存盘"),
                                   AskButtons::YesNoCancel, Icon::Question);
    if (a == Answer::No) return true;
    if (a != Answer::Yes) return false;
    int result = 0;
    SAVE_FILL(s, result);
    return result != kSaveFailed;
}

// A path that cannot even be opened leaves the recent list, unless it is the open drawing.
void dropFailedPath(FileSession& s, const QString& path) {
    if (path == s.files.FileToOpen) return;
    RemoveRecentFile(s.files.Recent, path);
    updateCaptions(s);
}

// The message keeps the code and the reader's diagnostic; a cause the file itself shows (empty,
// unreadable) or the page folder gave is added in words.
void reportUnreadable(FileSession& s, const DrawingReadResult& r, const DrawingContent& c, const QString& reason = {}) {
    QString text = QStringLiteral("不能打开文件!%1 %2").arg(r.error).arg(r.diagnostic);
    if (!reason.isEmpty()) text += QStringLiteral("\n原因：") + reason;
    s.prompts.showMessage(text,
                          QStringLiteral("打开文件错误!%1页%2").arg(r.failedPage + 1).arg(c.TableCounts[size_t(r.failedPage)]),
                          Icon::Warning);
    s.view.showOpenDiagnostic(r.diagnostic);
}

// The cut-off last page keeps its complete records, checked for duplicates and broken records.
void repairLastPage(FileSession& s, const DrawingReadResult& r, DrawingContent& c) {
    const int p = r.failedPage;
    s.prompts.showMessage(QStringLiteral("第%1页文件有错误,需要修复!\n原文件元素%2个,修复后元素长度%3个!%4")
                              .arg(p + 1).arg(c.TableCounts[size_t(p)]).arg(r.recordsKept).arg(r.diagnostic),
                          QStringLiteral("打开文件错误!"), Icon::Warning);
    DocumentState scratch;
    scratch.SheetExtent = s.doc.SheetExtent;
    scratch.CurrentPage = p;
    PageRecordsToLoad(PageStoreDoor::key(), scratch) = std::move(c.pages[size_t(p)]);
    PageRecordsToLoad(PageStoreDoor::key(), scratch).Count = r.recordsKept;
    scratch.PageCounts[size_t(p)] = r.recordsKept;
    PageErrorCheck(scratch);
    c.pages[size_t(p)] = std::move(PageRecordsToLoad(PageStoreDoor::key(), scratch));
}

QString nativeName(const QString& path) { return QDir::toNativeSeparators(path); }

void refuseReadOnlySave(FileSession& s) {
    s.prompts.showMessage(QStringLiteral("图纸“%1”是以只读方式打开的(另一个绘图程序正在编辑它),没有存盘。\n"
                                         "要保留修改,请用“另存为”存为另一个文件。")
                              .arg(nativeName(s.files.Recent.CurrentFile)),
                          QStringLiteral("只读图纸"), Icon::Warning);
}

// A file that is no longer the one this copy opened or last saved holds someone else's work:
// it is replaced only when the user says so.
bool mayReplaceFileOnDisk(FileSession& s, const QString& path) {
    if (!s.files.OnDisk) return true;
    const DiskStamp now = StampOfFile(path);
    if (!now.exists || now == *s.files.OnDisk) return true;
    return s.prompts.ask(QStringLiteral("图纸“%1”在本程序打开或上次存盘之后已被修改(可能是另一个绘图程序存了盘)。\n"
                                        "用本程序中的图纸替换它吗?\n选“否”不存盘,磁盘上的图纸保持不变。")
                             .arg(nativeName(path)),
                         QStringLiteral("图纸已被修改"), AskButtons::YesNo, Icon::Warning) == Answer::Yes;
}

}  // namespace

QString BackupPath(const QString& drawingPath) { return drawingPath.left(drawingPath.size() - 3) + QStringLiteral(".bak"); }

QString DrawingBackupPath(const FileState& files) { return BackupPath(FinalFilePath(files.Recent.CurrentFile)); }

void HoldBackupAfterCheck(FileState& files) {
    if (!files.FileToOpen.isEmpty() && files.Backup == BackupHold::None) files.Backup = BackupHold::AtNextSave;
}

void SAVE_FILL(FileSession& s, int& result) {
    DocumentState& doc = s.doc;
    FileState& f = s.files;
    WriteRecentList(f.Recent, f.AppDir);
    if (f.FileToOpen.isEmpty() || f.Recent.CurrentFile.isEmpty()) return;   // no drawing open
    f.SaveDeclined = false;
    if (f.ReadOnly) {
        refuseReadOnlySave(s);
        result = kSaveFailed;
        return;
    }
    const QString path = f.Recent.CurrentFile;
    if (!mayReplaceFileOnDisk(s, path)) {
        f.SaveDeclined = true;
        result = kSaveFailed;
        return;
    }
    s.view.collectDrawingSettings(f.Settings);
    const int keptPage = doc.CurrentPage;
    QString why;
    doc.RecordIo.WriteFailure.clear();
    auto fail = [&] {
        if (why.isEmpty()) why = doc.RecordIo.WriteFailure;
        s.prompts.showMessage(QStringLiteral("不能保存文件!--页:%1  元素:%2").arg(doc.IoPage).arg(doc.PageCounts[size_t(keptPage)]) +
                                  (why.isEmpty() ? QString() : QStringLiteral("\n原因：") + why),
                              QStringLiteral("存盘错误!"), Icon::Warning);
        result = kSaveFailed;
    };
    doc.IoPage = keptPage;
    QByteArray current;   // the page shown, as just written to its page file
    if (SavePage(doc, nullptr, &current)) return fail();

    ElementList kept = std::move(PageRecordsToLoad(PageStoreDoor::key(), doc));
    PageRecordsToLoad(PageStoreDoor::key(), doc).clear();
    s.view.setBusy(true);
    const QDate today = f.Today();
    std::vector<DrawingChunk> chunks(1);   // the header and page table go first, once the counts are sure
    bool ok = true;
    for (int i = 0; ok && i <= doc.LastPage; ++i) {
        doc.IoPage = i;
        if (appendPageAsWritten(doc, i, current, chunks)) continue;
        ok = LoadPage(doc) == 0;
        if (!ok) break;
        expandMacros(PageRecordsToLoad(PageStoreDoor::key(), doc), doc.PageCounts[size_t(i)], path, today);
        doc.IoPage = i + kMaxPages;
        chunks.emplace_back();
        ok = SavePage(doc, &chunks.back().bytes) == 0;
    }
    const int failedPage = doc.IoPage;
    doc.CurrentPage = keptPage;
    PageRecordsToLoad(PageStoreDoor::key(), doc) = std::move(kept);
    if (ok) {
        chunks.front().bytes = EncodeDrawingHead(f.Settings, doc, f.CaptionPrefix);
        // The path holds a complete drawing throughout: old, then new; the old one stays as ".bak".
        const BackupStep backup = f.Backup == BackupHold::Held ? BackupStep::KeepOld : BackupStep::MakeNew;
        ok = WriteDrawingWithBackup(path, DrawingBackupPath(f), chunks, backup, &why);
        if (ok && f.Backup == BackupHold::AtNextSave) f.Backup = BackupHold::Held;
        if (ok) {
            f.OnDisk = StampOfFile(path);
            doc.Modified = false;
        }
    }
    s.view.setBusy(false);
    doc.IoPage = failedPage;
    if (!ok) fail();
}

QString SaveProjectCommand(FileSession& s) {
    int result = 0;
    SAVE_FILL(s, result);
    if (result != kSaveFailed) return QStringLiteral("工程保存成功");
    if (s.files.ReadOnly) return QStringLiteral("只读打开的图纸没有存盘");
    if (s.files.SaveDeclined) return QStringLiteral("没有存盘,磁盘上的图纸保持不变");
    return QStringLiteral("文件有错误没有存盘,修改错误,再试一次!");
}

namespace {

// The page files of the drawing: a page read whole is already in the page file's form, only a
// repaired one is written anew.
bool splitIntoPageFiles(FileSession& s, const QByteArray& bytes, DrawingContent& content, QString& why,
                        std::array<PageFileFacts, kMaxPages>& facts) {
    std::vector<QByteArrayView> pageFiles;
    QByteArray repaired;
    for (int i = 0; i <= content.LastPage; ++i) {
        ElementList& page = content.pages[size_t(i)];
        if (size_t(i) < content.pageSpans.size()) {
            const auto [offset, length] = content.pageSpans[size_t(i)];
            pageFiles.push_back(QByteArrayView(bytes).sliced(offset, length));
        } else {
            repaired = EncodePage(i, page, page.Count, s.doc.RecordIo);
            pageFiles.push_back(repaired);
        }
    }
    if (!writePageFiles(s.doc.PageFolder, pageFiles, why)) return false;
    // What the next save needs to know of them, learnt while their bytes are at hand.
    for (int i = 0; i <= content.LastPage; ++i)
        facts[size_t(i)] = PageFileFactsOf(s.doc.PageFolder, i, pageFiles[size_t(i)], content.pages[size_t(i)].Count);
    return true;
}

// What this copy knows of the drawing file it opened.
struct OpenedFile {
    DrawingClaim claim;
    bool readOnly = false;
    std::optional<DiskStamp> stamp;
};

// The drawing becomes the open one before anything shows it: the first repaint may run the
// page check, whose hold of the ".bak" must be this drawing's, on every way it was opened.
void takeOpenedFile(FileSession& s, const QString& path, OpenedFile opened, bool repaired) {
    PushOpenedFile(s.files.Recent, path);
    s.files.FileToOpen = path;
    s.files.Claim = std::move(opened.claim);
    s.files.ReadOnly = opened.readOnly;
    s.files.OnDisk = opened.stamp;
    s.files.Backup = BackupHold::None;
    // Records of a page cut short are gone from what was read: the file as it was stays in the
    // ".bak", as after the page check.
    if (repaired) HoldBackupAfterCheck(s.files);
    // The next start reopens the drawing opened last, whether or not it is ever saved.
    WriteRecentList(s.files.Recent, s.files.AppDir);
    updateCaptions(s);
}

void showOpenedDrawing(FileSession& s, const QString& path, DrawingContent& content, bool repaired,
                       const std::array<PageFileFacts, kMaxPages>& facts, OpenedFile opened) {
    DocumentState& doc = s.doc;
    doc.PageFiles = facts;
    doc.LastWrittenPage = {};   // the page files are the opened drawing's now
    doc.LastPage = content.LastPage;
    doc.PageCounts.fill(0);
    doc.PrintAreas = content.PrintAreas;
    for (int i = 0; i <= content.LastPage; ++i) doc.PageCounts[size_t(i)] = content.pages[size_t(i)].Count;
    doc.CurrentPage = 0;
    doc.IoPage = 0;
    PageRecordsToLoad(PageStoreDoor::key(), doc) = std::move(content.pages[0]);
    doc.NextGroupNo = doc.PageElements.Count;
    s.files.Settings = content.settings;
    // A repaired drawing is no longer what its file holds.
    doc.Modified = repaired;
    takeOpenedFile(s, path, std::move(opened), repaired);
    s.view.applyDrawingSettings(s.files.Settings);
    s.view.selectZoomEntry(repaired ? 42 : 35);
    showPageStatus(doc);
    s.view.redrawPage();
}

}  // namespace

bool openfile_A(FileSession& s, const QString& path) {
    if (!endsWithTz(bareName(path))) {
        s.prompts.showMessage(QStringLiteral("文件后缀错误"), QString());
        dropFailedPath(s, path);
        return false;
    }
    if (!FileExists(path)) {
        s.prompts.showMessage(QStringLiteral("该文件已不存在,没有打开文件!"), QStringLiteral("打开文件错误!"), Icon::Warning);
        dropFailedPath(s, path);
        return false;
    }
    // Another copy's claim is looked at first, so that its drawing is not touched at all.
    OpenedFile opened;
    const ClaimResult claimed = ClaimDrawing(path, s.files.Claim, opened.claim);
    opened.readOnly = claimed == ClaimResult::HeldElsewhere;
    DrawingContent content;
    DrawingReadResult read;
    QString reason;
    // The file is mapped rather than copied: a large drawing is read once, in place. Nothing
    // of the open drawing changes until the whole file has been read and checked.
    QFile file;
    QByteArray bytes;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        opened.stamp = StampOfOpenFile(fd);
        const qint64 size = file.size();
        uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
        bytes = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(size)) : file.readAll();
        read = ReadDrawing(bytes, content);
        if (size == 0) reason = QStringLiteral("文件是空的");
    } else {
        reason = FileErrorReason(fd < 0 ? errno : EIO, FileOperation::Read);
        if (fd >= 0) ::close(fd);
        read.error = PageIoError::AccessError;
    }
    if (read.error && !read.repairable) {
        reportUnreadable(s, read, content, reason);
        return false;
    }
    if (read.error) repairLastPage(s, read, content);
    QString why;
    std::array<PageFileFacts, kMaxPages> facts{};
    const bool written = splitIntoPageFiles(s, bytes, content, why, facts);
    bytes.clear();
    file.close();
    if (!written) {
        reportUnreadable(s, DrawingReadResult{PageIoError::AccessError, 0, false, 0, s.doc.PageFolder}, content, why);
        return false;
    }
    if (opened.readOnly) {
        s.prompts.showMessage(QStringLiteral("图纸“%1”已在另一个正在运行的绘图程序中打开。\n"
                                             "本程序以只读方式打开它:可以查看,不能存盘;要保留修改,请用“另存为”存为另一个文件。")
                                  .arg(nativeName(path)),
                              QStringLiteral("图纸已打开"), Icon::Information);
    } else {
        MakeWritable(path);
    }
    showOpenedDrawing(s, path, content, read.error != 0, facts, std::move(opened));
    return true;
}

void open_file(FileSession& s) {
    if (!askToSaveOpenDrawing(s)) return;
    for (;;) {
        auto chosen = s.prompts.chooseOpenFile(QStringLiteral("打开文件"), drawingFolder(s), kDrawingFilter);
        if (!chosen || chosen->isEmpty()) return;
        if (!FileExists(*chosen)) {
            s.prompts.showMessage(QStringLiteral("该文件已不存在,没有打开文件!"), QStringLiteral("打开文件错误!"));
            continue;
        }
        if (endsWithTz(*chosen)) {
            openfile_A(s, *chosen);
            return;
        }
        s.prompts.showMessage(QStringLiteral("文件后缀错误,必须选择*.tz的文件名!"), QString());
    }
}

void openRecentFile(FileSession& s, int entry) {
    const RecentFileList& r = s.files.Recent;
    const QString entries[] = {r.CurrentFile, r.RecentFile2, r.RecentFile3, r.RecentFile4};
    if (entry < 0 || entry > 3 || entries[entry].isEmpty()) return;
    const QString path = entries[entry];
    if (!askToSaveOpenDrawing(s)) return;
    openfile_A(s, path);
}

namespace {

// A new one-page drawing at path. When its first save fails, the drawing that was open comes
// back as it was, page file 0 included.
void startNewDrawing(FileSession& s, const QString& path) {
    DocumentState& doc = s.doc;
    DrawingClaim claim;
    if (ClaimDrawing(path, s.files.Claim, claim) == ClaimResult::HeldElsewhere) {
        s.prompts.showMessage(QStringLiteral("图纸“%1”已在另一个正在运行的绘图程序中打开,不能用这个文件名新建图纸。").arg(nativeName(path)),
                              QStringLiteral("图纸已打开"), Icon::Warning);
        return;
    }
    const QString page0 = PageTempFile(doc.PageFolder, 0);
    QByteArray oldPage0;
    bool hadPage0 = false;
    if (QFile f(page0); f.open(QIODevice::ReadOnly)) {
        oldPage0 = f.readAll();
        hadPage0 = true;
    }
    if (!doc.PageFolder.isEmpty()) QDir().mkpath(doc.PageFolder);
    if (QString why; doc.PageFolder.isEmpty() || !ReplaceFileContents(page0, BlankPageFile(), false, &why)) {
        s.prompts.showMessage(QStringLiteral("不能保存文件!--页:0  元素:0") + (why.isEmpty() ? QString() : QStringLiteral("\n原因：") + why),
                              QStringLiteral("存盘错误!"), Icon::Warning);
        return;
    }
    DocumentState before = doc;
    const FileState filesBefore = s.files;

    s.view.showInitialSettings();
    s.files.Settings.ShowPageLines = true;
    s.view.selectZoomEntry(37);
    doc.IoPage = doc.LastPage = doc.CurrentPage = 0;
    PageRecordsToLoad(PageStoreDoor::key(), doc).clear();
    doc.PageCounts.fill(0);
    doc.PrintAreas.fill(BoxRect{});
    doc.UndoDepth = doc.DeleteBackupNo = 0;
    doc.NextGroupNo = 0;
    PushNewFile(s.files.Recent, path);
    s.files.FileToOpen = path;
    s.files.Backup = BackupHold::None;
    s.files.Claim = std::move(claim);
    s.files.ReadOnly = false;
    s.files.OnDisk = StampOfFile(path);
    updateCaptions(s);
    s.view.redrawPage();
    showPageStatus(doc);
    int result = 0;
    SAVE_FILL(s, result);
    if (result != kSaveFailed) return;

    ReplaceDocument(PageStoreDoor::key(), doc, std::move(before));
    s.files = filesBefore;
    if (hadPage0) ReplaceFileContents(page0, oldPage0);
    s.view.applyDrawingSettings(s.files.Settings);
    updateCaptions(s);
    s.view.redrawPage();
    showPageStatus(doc);
}

}  // namespace

void NEW_FILE(FileSession& s) {
    if (!askToSaveOpenDrawing(s)) return;
    for (;;) {
        // A save dialog, because the name of a new drawing does not exist yet.
        auto chosen = s.prompts.chooseSaveFile(QStringLiteral("新命名或打开工程"), drawingFolder(s), kDrawingFilter);
        if (!chosen) return;
        if (bareName(*chosen).isEmpty()) continue;
        if (FileExists(*chosen)) {
            openfile_A(s, *chosen);
            return;
        }
        if (endsWithTz(*chosen)) {
            startNewDrawing(s, *chosen);
            return;
        }
        s.prompts.showMessage(QStringLiteral("文件后缀错误"), QString());
    }
}

void gaifilename(FileSession& s) {
    if (s.files.FileToOpen.isEmpty()) return;   // nothing open that could be saved
    QString path;
    DrawingClaim claim;
    for (;;) {
        auto chosen = s.prompts.chooseSaveFile(QStringLiteral("另存为"), drawingFolder(s), kDrawingFilter);
        if (!chosen || chosen->isEmpty()) return;
        if (FileExists(*chosen) && s.prompts.ask(QStringLiteral("是否重新选择文件名?"), QStringLiteral("文件名已存在!"),
                                                 AskButtons::YesNo, Icon::Question) == Answer::Yes)
            continue;
        if (!endsWithTz(*chosen)) {
            s.prompts.showMessage(QStringLiteral("文件后缀错误,重新选择文件后缀为*.tz"), QString());
            continue;
        }
        if (ClaimDrawing(*chosen, s.files.Claim, claim) == ClaimResult::HeldElsewhere) {
            s.prompts.showMessage(QStringLiteral("图纸“%1”已在另一个正在运行的绘图程序中打开,不能存为这个文件名,请另选文件名。")
                                      .arg(nativeName(*chosen)),
                                  QStringLiteral("图纸已打开"), Icon::Warning);
            continue;
        }
        path = *chosen;
        break;
    }
    const FileState before = s.files;
    PushNewFile(s.files.Recent, path);
    s.files.FileToOpen = path;
    s.files.Claim = std::move(claim);
    s.files.ReadOnly = false;
    // The user has chosen to replace what is there.
    s.files.OnDisk = StampOfFile(path);
    // The drawing as it was read stays in the old file, which save as does not touch.
    s.files.Backup = BackupHold::None;
    updateCaptions(s);
    int result = 0;
    SAVE_FILL(s, result);
    if (result != kSaveFailed) return;
    // The drawing stays under its old name when the new one could not be written.
    s.files.Recent = before.Recent;
    s.files.FileToOpen = before.FileToOpen;
    s.files.Backup = before.Backup;
    s.files.Claim = before.Claim;
    s.files.ReadOnly = before.ReadOnly;
    s.files.OnDisk = before.OnDisk;
    updateCaptions(s);
}

bool QUIT(FileSession& s) {
    s.files.QuitCancelled = false;
    if (!s.files.FileToOpen.isEmpty()) {
        const Answer a = s.prompts.ask(QStringLiteral("是否保存对") + s.files.FileToOpen + QStringLiteral("的修改？"),
                                       QStringLiteral("退出时选择绘图文件是否存盘"), AskButtons::YesNoCancel, Icon::Question);
        if (a == Answer::Cancel) {
            s.files.QuitCancelled = true;
            return false;
        }
        if (a == Answer::Yes) {
            int result = 0;
            SAVE_FILL(s, result);
            if (result == kSaveFailed) {
                // A refused or declined save has said why itself.
                if (!s.files.ReadOnly && !s.files.SaveDeclined)
                    s.prompts.showMessage(QStringLiteral("文件有错误没有存盘,修改错误,再试一次!"), QString());
                s.files.QuitCancelled = true;
                return false;
            }
        }
    }
    // The delete backups go only now: a cancelled quit must still be able to restore them. They
    // lie in the program folder that every copy of Zarn shares, so while another copy still
    // holds a page folder they are its backups too, and the last copy to quit removes them.
    if (AnotherCopyHoldsAPageFolder(s.files.AppDir, s.doc.PageFolder)) return true;
    QDir backups(resolveShippedPath(s.files.AppDir, QStringLiteral("dell")));
    for (const QString& name : backups.entryList({QStringLiteral("*.DEL")}, QDir::Files))
        QFile::remove(backups.filePath(name));
    return true;
}
