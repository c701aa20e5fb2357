// The main-material list "图标\主材.txt": the pole and tower types and the conductor and
// cable types the suite offers as main materials. GBK, no heading, one row per line, five
// comma-separated fields: type ("杆塔"/"缆线"), voltage ("10kV"/"400V"), name (may end in a
// remark in full-width parentheses "（…）"), model (for a pole, its template name) and flag
// (1 = the default of its pick list). Fields 1-4 are double-quoted; the flag is bare when
// the main window writes it and quoted when the editor does. No field may hold "," or '"'.
//
// Three readers take a row differently (the main window and the editor drop quotes and split
// at commas, Tolm splits at '","', the material tests search the raw line); all of them are
// here so that they stay in step. Every function reads the file afresh: the editor may have
// changed it since the last call.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

struct MainMaterialRow {
    QString type;
    QString voltage;
    QString name;
    QString model;
    QString flag;

    bool operator==(const MainMaterialRow&) const = default;
};

inline const QString kMainMaterialListFile = QStringLiteral("图标\\主材.txt");

// The list file under appDir, found ignoring letter case.
QString mainMaterialListPath(const QString& appDir);

// The lines of a GBK text file without their CR LF; nullopt when it cannot be read or is no
// text file (LooksBinary).
std::optional<QStringList> readGbkLines(const QString& path);
// The same from the file's bytes.
std::optional<QStringList> gbkLines(const QByteArray& bytes);

// Why the list file at path cannot be read as the list, naming the file; empty when it can or
// when there is no file (a missing list is not an error for its readers).
QString mainMaterialListProblem(const QString& path);

// The main window's and the editor's rule: every comma separates, every '"' is dropped.
// Missing fields are empty; fields after the fifth are ignored.
MainMaterialRow parseMainMaterialLine(const QString& line);
// Tolm's rule: '","' separates fields, remaining '"' are dropped.
QStringList splitMainMaterialLineQuoted(const QString& line);

// The rows of the file (parseMainMaterialLine; empty lines are skipped); nullopt when the
// file is missing or unreadable.
std::optional<std::vector<MainMaterialRow>> readMainMaterialList(const QString& path);

enum class FlagStyle { Bare, Quoted };

// One line as written: four quoted fields and the flag, each trimmed of blanks. Bare writes
// the flag's leading whole number (an empty or non-numeric flag gives 0).
QString mainMaterialLine(const MainMaterialRow& row, FlagStyle style);

// Writes the rows (CR LF line ends, GBK) to a temporary file renamed over path. On failure
// the old file is left whole and error (when given) says why.
bool writeMainMaterialList(const QString& path, const std::vector<MainMaterialRow>& rows, FlagStyle style,
                           QString* error = nullptr);

// The value a grid may take into the list: no "," or '"' (they would split or merge fields
// for some reader). The editor refuses other values with invalidMainMaterialValueMessage().
bool isValidMainMaterialValue(const QString& value);
QString invalidMainMaterialValueMessage();

// Tests on a name against the list at listPath. text is a name or a whole material list,
// whose text before the first "," is the name. A row matches when it contains the category
// word ("杆塔", "10kV", "400V") anywhere and the name either in double quotes or after a
// double quote and followed by "（". A missing file gives false.
bool IsPoleMaterial(const QString& text, const QString& listPath);
bool Is10kVMaterial(const QString& text, const QString& listPath);
bool Is400VMaterial(const QString& text, const QString& listPath);


// The same tests on lines read once: a command that tests every template of a page reads
// the list once for the command instead of once per template (the list cannot change while
// one command runs). A missing or unreadable file holds no line.
class MainMaterialLines {
public:
    MainMaterialLines() = default;
    explicit MainMaterialLines(QStringList lines) : lines_(std::move(lines)) {}
    static MainMaterialLines read(const QString& listPath);

    bool isPole(const QString& text) const { return holds(text, QStringLiteral("杆塔")); }
    bool is10kV(const QString& text) const { return holds(text, QStringLiteral("10kV")); }
    bool is400V(const QString& text) const { return holds(text, QStringLiteral("400V")); }
    std::int16_t voltage(QString& name) const;
    const QStringList& lines() const { return lines_; }

private:
    bool holds(const QString& text, const QString& word) const;
    QStringList lines_;
};
