// What the borrow form Form2 needs, answered by the adjust form it was opened from and the
// program around it: the adjusted template's name and list, its rows, and taking borrowed
// rows into it, saved into its head as the adjust form saves.
#pragma once

#include "app/form2.h"
#include "templates/template_form_host.h"

#include <functional>

class xgmb;

class AdjustBorrowHost final : public BorrowHost {
public:
    AdjustBorrowHost(TemplateFormHost& program, xgmb& adjust, std::function<void()> escape)
        : program_(program), adjust_(adjust), escape_(std::move(escape)) {}

    Prompts& prompts() override { return program_.prompts(); }
    QString appDir() const override { return program_.appDir(); }
    QString materialLibraryPath() const override { return program_.materialLibraryPath(); }
    QString standardList(const QString& name) override { return program_.standardList(name); }
    QString adjustedName() const override;
    QString adjustedList() const override;
    QString pickedText() const override;
    int pickedRole() const override;
    std::vector<BorrowRow> adjustRows() const override;
    bool takeRows(const std::vector<BorrowRow>& rows) override;
    void backToAdjustForm() override;
    void escape() override { escape_(); }

private:
    const ElementRecord* head() const;

    TemplateFormHost& program_;
    xgmb& adjust_;
    std::function<void()> escape_;
};
