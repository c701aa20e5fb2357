// A small editor for the text files the program lets the user read and change (route log,
// civil parameter files, library files): it reads and writes GBK, as the files are kept.
#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QLabel;

class GbkTextWindow : public QDialog {
    Q_OBJECT
public:
    explicit GbkTextWindow(const QString& path, QWidget* parent = nullptr);
    bool loaded() const { return loaded_; }
    QString text() const;
    // Writes the text back as GBK with CR LF line ends; false when the file was not written.
    bool save();

private:
    QString path_;
    QPlainTextEdit* edit_ = nullptr;
    QLabel* status_ = nullptr;
    bool loaded_ = false;
};
