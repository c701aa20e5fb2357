// The material grid both template forms are built on: axGrid1 with the editors laid over
// its cells (txtedit, the soil classes Combo1, the material classes Combo2), the pick list
// List1, the press on a cell, the letter typed on a cell, Esc and the question about edits
// not yet saved. A form says what its grid holds, which cells open an editor, how a row
// looks and what a press or a pick does; the widget plumbing is the same for both.
#pragma once

#include "app/template_form_widgets.h"
#include "templates/material_pick_list.h"
#include "templates/template_form_host.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <span>

class QComboBox;
class QLineEdit;
class QTableWidget;

class TemplateMaterialForm : public TemplateFormWindow {
public:
    QTableWidget* axGrid1 = nullptr;
    TemplatePickBox* List1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLineEdit* txtedit = nullptr;

protected:
    // How a form's grid differs from the other's.
    struct GridTraits {
        QString caption;            // the title of the form's messages
        QString unsavedQuestion;    // asked before edits not yet saved would be left
        int nameColumn = 0;         // a double click here opens the pick list
        int quantityColumn = 0;
        int ownColumn = 0;          // "自维": its mark shows red
        int classColumn = 0;        // entering it opens Combo2
        bool ignoreControlLetters = false;   // Ctrl+letter on a cell does not open the editor
        bool trimComboTexts = false;         // a cell's text is trimmed before a combo looks it up
    };

    TemplateMaterialForm(const TemplateFormProgram& program, TemplateFormHost& host, const GridTraits& traits,
                         QWidget* parent, Qt::WindowFlags flags);

    // Makes axGrid1 and its editors; captions and widths (twips, 0 hides) give its columns.
    void buildMaterialGrid(std::span<const QString> captions, std::span<const int> widths);
    // Makes List1; its place among the form's children decides what it covers.
    void buildPickList();

    // What the form's grid holds: rows 1.. are the table's rows 0..; row 0 is the captions.
    virtual QString& cellText(int row, int column) = 0;
    virtual bool hasGridRow(int row) const = 0;
    virtual int gridRowCount() const = 0;
    virtual bool editorOpens(int row, int column) const = 0;
    virtual bool soilComboOpens(int row, int column) const = 0;
    virtual void showRow(int row) = 0;
    // After the grid has made the pressed cell current (currentRow_ and pressX_ are set).
    virtual void gridPressed(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                             QPoint at) = 0;
    virtual void chooseClass(int row, const QString& className) = 0;
    virtual void openPickList(int row) = 0;
    virtual void itemPicked(const PickItem& item) = 0;
    // Saves the form's edits when the user says so before leaving them.
    virtual bool saveEdits() = 0;
    // A list of the form's own that Esc puts away after the grid's editors.
    virtual QWidget* sideList() const { return nullptr; }

    static int tableRow(int gridRow) { return gridRow - 1; }
    static int gridRow(int tableRow) { return tableRow + 1; }

    void showGrid();
    // A row's cells as texts, left-aligned from column leftFrom to leftTo and centred elsewhere.
    void fillRow(int row, int leftFrom, int leftTo);
    // The picture "图标/<name>.png" in a cell.
    void setCellPicture(int row, int column, const QString& name);
    // The own mark red, the quantity bold and blue.
    void emphasiseRow(int row);
    void openEditor(int row, int column, const QString& text);
    // Writes the editor's text into its cell; false (and a message) when the text cannot be stored.
    bool commitEditor();
    void openSoilCombo(int row, int column);
    void openClassCombo(int row, int column);
    void changed() { dirty_ = true; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool askAboutUnsavedEdits() override;
    void escape() override;

    // What the form looks up in the program folder, the session's material look-ups, the boxes.
    const ProgramLibrary& library_;
    const LibraryLookupsOnDemand& lookups_;
    Prompts& prompts_;
    TemplateFormHost& host_;
    bool dirty_ = false;
    bool loading_ = false;
    int currentRow_ = 0;
    int pressX_ = 0;
    int editRow_ = -1, editColumn_ = -1;
    int pickRow_ = -1;

private:
    void cellEntered(int row, int column);
    QString comboText(int row, int column);
    void openCombo(QComboBox* combo, int row, int column, int index);
    void comboChosen(QComboBox* combo);

    GridTraits traits_;
    int comboRow_ = -1, comboColumn_ = -1;
};

// A form's grid of type Grid and the rules of its cells, answering what the shared plumbing
// asks of it.
template <class Grid>
class TemplateMaterialFormOf : public TemplateMaterialForm {
protected:
    struct CellRules {
        bool (*editorOpens)(const Grid& grid, int row, int column);
        bool (*soilComboOpens)(const Grid& grid, int row, int column);
        void (*chooseClass)(Grid& grid, int row, const QString& className);
    };

    TemplateMaterialFormOf(const TemplateFormProgram& program, TemplateFormHost& host, const GridTraits& traits,
                           const CellRules& rules, QWidget* parent, Qt::WindowFlags flags)
        : TemplateMaterialForm(program, host, traits, parent, flags), rules_(rules) {}

    QString& cellText(int row, int column) override { return grid_.at(row, column); }
    bool hasGridRow(int row) const override { return grid_.hasRow(row); }
    int gridRowCount() const override { return grid_.rowCount(); }
    bool editorOpens(int row, int column) const override { return rules_.editorOpens(grid_, row, column); }
    bool soilComboOpens(int row, int column) const override { return rules_.soilComboOpens(grid_, row, column); }
    void chooseClass(int row, const QString& className) override { rules_.chooseClass(grid_, row, className); }

    Grid grid_;

private:
    CellRules rules_;
};
