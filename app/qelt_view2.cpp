/*
 * Lays out the alternate reaction form, whose reagent rows are stacked inside a reactants group
 * and a products group, with one coefficient edit per row. Adding or removing a row grows or
 * shrinks the matching group by one row step, and a reactant row also moves the products group.
 * The edits show the balanced coefficients; in manual mode they are enabled, and what is typed in
 * them is parsed and stored, after which the balance is checked.
 */
#include "app/qelt_view2.h"

#include "model/qelt_doc.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/text_codec.h"

#include <QLineEdit>

#include <cerrno>
#include <climits>
#include <cstdlib>

using namespace reaction_view;

CQELTView2::CQELTView2(QWidget* parent) : CQELTView(kAlternateForm, parent) {
    setWindowTitle(tr("Alternate UI"));
    MapNotifyRange(kCoefficientBase, kCoefficientBase + 0xFF, ui::EN_CHANGE,
                   &CQELTView2::OnCoefficientChanged);
}

CQELTView2::~CQELTView2() = default;

void CQELTView2::OnInitialUpdate() {
    m_coefficientTemplate = ControlRect(kCoefficientBase);
    const QRect reactants = ControlRect(kReactantsGroup);
    const QRect second = ControlRect(kSecondLineMarker);
    const QRect products = ControlRect(kProductsGroup);
    m_pitchX = 0;
    m_productOffsetX = 0;
    // Rows advance vertically only. Example: a reactants group at y=20, a second-line marker at
    // y=50 and a products group at y=200 give a pitch of 30 and a product offset of 200-20-30=150.
    m_pitchY = second.top() - reactants.top();
    m_productOffsetY = products.top() - reactants.top() - m_pitchY;

    CQELTView::OnInitialUpdate();

    m_coefficientTemplate = TakeTemplate(kCoefficientBase);
    TakeTemplate(kSecondLineMarker);
    BuildRows();
}

void CQELTView2::ResizeGroupBoxes(int dx, int dy) {
    // Here the group boxes grow row by row in CreateRowExtras, so only the check box follows the
    // step.
    MoveControl(kManualCoefficientsCheck, dx, dy);
}

void CQELTView2::CreateRowExtras(int dx, int dy, int row) {
    CreateRowControl(row, kCoefficientSlot, m_coefficientTemplate, dx, dy, {}, {"autohscroll", "clientedge"},
                     Doc().IsManualCoefficients());
    // The first row of each side fits its group as laid out. Every later row grows its group by
    // one pitch, and a new reactant row also pushes the products group down.
    if (row == 0 || row == kFirstProductRow)
        return;
    if (IsProductRow(row)) {
        ResizeControl(kProductsGroup, 0, m_pitchY);
    } else {
        ResizeControl(kReactantsGroup, 0, m_pitchY);
        MoveControl(kProductsGroup, 0, m_pitchY);
    }
}

void CQELTView2::DestroyRowExtras(int removeButtonId) {
    // Remove button ids at or above the first product row's belong to products; the sizes change
    // by the reverse of CreateRowExtras.
    if (removeButtonId >= kRemoveBase + kFirstProductRow) {
        ResizeControl(kProductsGroup, 0, -m_pitchY);
    } else {
        ResizeControl(kReactantsGroup, 0, -m_pitchY);
        MoveControl(kProductsGroup, 0, -m_pitchY);
    }
}

int CQELTView2::ParseCoefficient(const std::string& text) {
    errno = 0;
    // strtol stops at the first non-digit and returns 0 when no digits start the text, so "12x"
    // gives 12 and "abc" gives 0. Larger values are clamped: 9999999999 gives INT_MAX where long
    // is 64-bit.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

void CQELTView2::ExchangeRowExtras(ui::DataExchange& dx) {
    CQELTDoc& doc = Doc();
    const bool manual = doc.IsManualCoefficients();
    const std::vector<int>& balanced = doc.GetBalancedCoefficients();
    for (int row = 0; row < kRowCount; ++row) {
        QWidget* edit = RowControl(row, kCoefficientSlot);
        if (edit == nullptr || !RowExists(row))
            continue;
        if (edit->isEnabled() != manual)
            edit->setEnabled(manual);
        const int packed = doc.PackedIndex(row);
        if (packed < 0 || packed >= kRowCount)
            continue;
        if (!dx.IsSaving()) {
            QString text = QStringLiteral("?");
            // When loading, the balanced coefficient wins, then the manual one in manual mode;
            // with neither, the edit shows "?".
            if (doc.HasBalancedCoefficients() && packed < static_cast<int>(balanced.size()))
                text = QString::number(balanced[static_cast<std::size_t>(packed)]);
            else if (manual)
                text = QString::number(doc.GetManualCoefficient(packed));
            ui::SetWindowTextIfChanged(edit, text);
            continue;
        }
        const std::string typed = ui::ToCp1252(ui::GetWindowText(edit));
        // A "?" left in the edit, or any text in automatic mode, stores nothing; the edit is only
        // repainted.
        if (manual && typed != "?")
            doc.SetManualCoefficient(packed, ParseCoefficient(typed));
        else
            edit->update();
    }
}

void CQELTView2::OnCoefficientChanged(int id) {
    CQELTDoc& doc = Doc();
    const int row = id - kCoefficientBase;
    // Text rewritten by this handler's own UpdateData(false) comes back as change notifications;
    // IsOwnChange drops them so that the handler does not run again on its own output.
    if (!RowExists(row) || IsOwnChange())
        return;
    const KeptEdit kept = KeepEdit(RowControl(row, kCoefficientSlot));
    // The manual coefficients are copied before the edits are read, so that the loop at the end
    // can compare against them.
    std::vector<int> before(kRowCount);
    for (int packed = 0; packed < kRowCount; ++packed)
        before[static_cast<std::size_t>(packed)] = doc.GetManualCoefficient(packed);
    if (!UpdateData(true))
        return;
    doc.VerifyBalance();
    doc.Recalculate();
    RefreshRows();
    {
        OwnChange own(*this);
        UpdateData(false);
        RestoreEdit(kept);
    }
    doc.UpdateAllViews(this, kHintRedraw);
    // Typed coefficients are part of the saved reaction; a coefficient typed as it stood changes nothing.
    for (int packed = 0; packed < kRowCount; ++packed) {
        if (doc.GetManualCoefficient(packed) != before[static_cast<std::size_t>(packed)])
            doc.SetModifiedFlag(true);
    }
}

void CQELTView2::UpdateColors() {
    CQELTView::UpdateColors();
    const CQELTDoc& doc = Doc();
    const bool manual = doc.IsManualCoefficients();
    std::optional<readable::Ink> ink;
    // In manual mode the coefficients are coloured by whether the reaction balances; in automatic
    // mode an empty ink is passed.
    if (manual)
        ink = doc.IsBalanced() ? readable::BalancedInk() : readable::UnbalancedInk();
    for (int row = 0; row < kRowCount; ++row) {
        if (RowExists(row))
            SetTextColor(RowControl(row, kCoefficientSlot), ink);
    }
}

const std::vector<int>& CQELTView2::TabOrderSlots() const {
    static const std::vector<int> order = {kCoefficientSlot, kFormulaSlot, kMolesSlot, kMassSlot};
    return order;
}
