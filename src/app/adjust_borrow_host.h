// What the borrow form Form2 needs, answered by the adjust form it was opened from and the
// page it adjusts: the adjusted template's name and list, its rows, and taking borrowed
// rows into it, saved into its head as the adjust form saves.
#pragma once

#include "app/form2.h"
#include "templates/template_form_host.h"

#include <functional>

class xgmb;

class AdjustBorrowHost final : public BorrowHost {
public:
    AdjustBorrowHost(TemplateFormPage& page, xgmb& adjust, std::function<void()> escape)
        : page_(page), adjust_(adjust), escape_(std::move(escape)) {}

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

    TemplateFormPage& page_;
    xgmb& adjust_;
    std::function<void()> escape_;
};
