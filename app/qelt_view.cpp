// The reaction form view: the form, its rows of controls, the update hints between views and the data
// exchange. The edit handlers and commands are in qelt_view_handlers.cpp.
#include "app/qelt_view.h"

#include "app/controls/fedit.h"
#include "app/kept_text_colour.h"
#include "app/qelt_command_ids.h"
#include "model/float_numbers_string.h"
#include "model/model_host.h"
#include "model/qelt_doc.h"
#include "model/unicode_notation.h"
#include "platform/ui/child_frame.h"
#include "platform/ui/command_ids.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/open_document.h"
#include "platform/ui/resource_icon.h"
#include "platform/ui/text_codec.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>

using namespace reaction_view;

namespace {

// The picture of the remove-row buttons.
constexpr int kRemoveIcon = 191;

// The template control of each common row kind, in the order of CQELTView's template kinds.
constexpr int kTemplateIds[] = {kRemoveBase, kFormulaBase,       kMolarMassBase,   kMolesBase,
                                kMassBase,   kComputedMolesBase, kComputedMassBase};

// Row indices run from 0 to kRowCount - 1, reactant rows from 0 and product rows from
// kFirstProductRow; any other index is rejected here before it reaches the arrays.
bool IsValidRow(int row) {
    return row >= 0 && row < kRowCount;
}

} // namespace

// The remove picture is loaded once here, and every row's remove button shows it.
CQELTView::CQELTView(int formId, QWidget* parent)
    : ui::FormView(formId, parent), m_removeIcon(ResourceIconAtDefaultSize(kRemoveIcon)) {
    MapNotify(kClearAmountsButton, ui::BN_CLICKED, &CQELTView::OnClearAmounts);
    MapCommand(kAddReactantButton, &CQELTView::OnAddReactant);
    MapCommand(kAddProductButton, &CQELTView::OnAddProduct);
    MapNotify(kManualCoefficientsCheck, ui::BN_CLICKED, &CQELTView::OnManualCoefficients);
    MapUpdateCommand(ui::cmd::EditCopy, &CQELTView::OnUpdateEditCopyCut);
    MapUpdateCommand(ui::cmd::EditCut, &CQELTView::OnUpdateEditCopyCut);
    MapUpdateCommand(ui::cmd::EditPaste, &CQELTView::OnUpdateEditPaste);
    MapCommand(ui::cmd::EditCopy, &CQELTView::OnEditCopy);
    MapCommand(ui::cmd::EditCut, &CQELTView::OnEditCut);
    MapCommand(ui::cmd::EditPaste, &CQELTView::OnEditPaste);
    // The clipboard export of the reaction (193-196) and the balancing with H+ and OH- (216, 217).
    MapCommandRange(qelt_cmd::CopyHtml, qelt_cmd::CopyUbbc, &CQELTView::OnCopyReaction);
    MapUpdateCommandRange(qelt_cmd::CopyHtml, qelt_cmd::CopyUbbc, &CQELTView::OnUpdateCopyAs);
    MapCommand(qelt_cmd::BalanceWithH, &CQELTView::OnBalanceWithH);
    MapCommand(qelt_cmd::BalanceWithOH, &CQELTView::OnBalanceWithOH);
    // Row controls are numbered base + row (see CreateRowControl), so one range from each base
    // catches every row's control of that kind; for example kFormulaBase + 3 reaches
    // OnFormulaChanged with that id.
    MapNotifyRange(kRemoveBase, kRemoveBase + 0xFF, ui::BN_CLICKED, &CQELTView::OnRemoveRow);
    MapNotifyRange(kFormulaBase, kFormulaBase + 0xFF, ui::EN_CHANGE, &CQELTView::OnFormulaChanged);
    MapNotifyRange(kMolesBase, kMolesBase + 0xFF, ui::EN_CHANGE, &CQELTView::OnMolesChanged);
    MapNotifyRange(kMassBase, kMassBase + 0xFF, ui::EN_CHANGE, &CQELTView::OnMassChanged);
    // One range from the first moles id to the end of the mass range serves the kill-focus handler
    // for both amount kinds.
    MapNotifyRange(kMolesBase, kMassBase + 0xFF, ui::EN_KILLFOCUS, &CQELTView::OnAmountKillFocus);
    // Set-focus notifications of every row kind, from the remove base through the database range,
    // go to one handler.
    MapNotifyRange(kRemoveBase, kDatabaseBase + 0xFF, ui::EN_SETFOCUS, &CQELTView::OnEditSetFocus);
}

CQELTView::~CQELTView() {
    // Frames let their view go before it is destroyed; a view used without one lets itself go.
    if (CQELTDoc* doc = GetDocument())
        doc->RemoveView(this);
    // Each slot is set to null after its control is deleted, so the arrays never hold a pointer to
    // a deleted control.
    for (auto& row : m_rows) {
        for (QWidget*& control : row) {
            delete control;
            control = nullptr;
        }
    }
    // Controls go before their boxes: deleting a QWidget takes it out of its parent's children, so
    // deleting the boxes afterwards does not delete the controls a second time.
    for (QWidget*& box : m_rowBoxes) {
        delete box;
        box = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Layout

void CQELTView::OnInitialUpdate() {
    // The size of the form with one row a side; sizeHint adds the grown pitches to it.
    m_formSize = FormSize();
    // The page's paint events come to eventFilter, which draws PaintForm on the page itself.
    Page()->installEventFilter(this);
    // Each common kind's template control is measured and destroyed; AddRow later creates the real
    // controls at these places moved by the row's offset. kTemplateIds must stay in the order of
    // TemplateKind for this index to match.
    for (int kind = 0; kind < kTemplateCount; ++kind)
        m_templates[static_cast<std::size_t>(kind)] = TakeTemplate(kTemplateIds[kind]);
    if (ui::ChildFrame* frame = Frame())
        frame->SetHelpContext(HelpContextId());
    FitFrame();
}

// With no control of that id the template is an empty rectangle, and the controls of that kind are
// then created at an empty place.
QRect CQELTView::TakeTemplate(int id) {
    QWidget* control = GetDlgItem(id);
    if (control == nullptr)
        return {};
    const QRect place = control->geometry();
    DestroyControl(control);
    return place;
}

CQELTDoc* CQELTView::GetDocument() const {
    // Null when the view has no target, the target is not an open document, or its document is not
    // a reaction document.
    const auto* open = dynamic_cast<const ui::OpenDocument*>(DocumentTarget());
    return open != nullptr ? dynamic_cast<CQELTDoc*>(&open->GetDocument()) : nullptr;
}

bool CQELTView::RouteCommand(int id) {
    // A view whose frame let its document go answers false, so the command goes unhandled instead
    // of reaching a handler that calls Doc().
    return GetDocument() != nullptr && ui::FormView::RouteCommand(id);
}

bool CQELTView::OnControlNotify(const ui::NotifyInfo& info) {
    // Same rule as RouteCommand for control notifications: none reaches a handler while
    // GetDocument() is null.
    return GetDocument() != nullptr && ui::FormView::OnControlNotify(info);
}

CQELTDoc& CQELTView::Doc() const {
    CQELTDoc* doc = GetDocument();
    // Doc() throws where GetDocument() would be null; the handlers get here only through
    // RouteCommand and OnControlNotify, which have checked it.
    if (doc == nullptr)
        throw std::logic_error("reaction view without its document");
    return *doc;
}

QSize CQELTView::sizeHint() const {
    // For example a 400x300 form with a pitch of (0, 24) and 2 grown steps hints 400x348.
    return m_formSize + QSize(m_pitchX, m_pitchY) * m_grownSteps;
}

bool CQELTView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Page() && event->type() == QEvent::Paint) {
        QPainter painter(Page());
        // The clip is the damaged rectangle, so PaintForm's drawing outside it does not reach the
        // screen.
        painter.setClipRect(static_cast<QPaintEvent*>(event)->rect());
        PaintForm(painter);
    }
    // The event is still passed on, so the page's own painting and the base filter behave as
    // usual.
    return ui::FormView::eventFilter(watched, event);
}

void CQELTView::showEvent(QShowEvent* event) {
    ui::FormView::showEvent(event);
    // An empty form size means OnInitialUpdate has not run yet; m_shown then stays false and a
    // later show fits the frame.
    if (!m_shown && !m_formSize.isEmpty()) {
        m_shown = true;
        FitFrame();
    }
}

void CQELTView::FitFrame() {
    // The form takes its grown size before the view or its frame is fitted to it.
    SetFormSize(sizeHint());
    updateGeometry();
    ui::ChildFrame* frame = Frame();
    // A view without a frame sizes itself to the form and stops there.
    if (frame == nullptr) {
        resize(sizeHint());
        return;
    }
    // The frame measures its decoration from where it placed the view: let it place the view first.
    if (QLayout* layout = frame->layout())
        layout->activate();
    ResizeParentToFit(false);
}

void CQELTView::GrowFrame(int steps) {
    // Steps accumulate; AddRow adds one for each row beyond a side's first, so rows added to reach
    // 3 reactants and 2 products add 2 + 1 = 3 steps.
    m_grownSteps += steps;
    FitFrame();
}

void CQELTView::MoveControl(int id, int dx, int dy) {
    // Nothing happens when the form has no control of that id; the same holds for ResizeControl.
    if (QWidget* control = GetDlgItem(id))
        control->move(control->pos() + QPoint(dx, dy));
}

void CQELTView::ResizeControl(int id, int dw, int dh) {
    if (QWidget* control = GetDlgItem(id))
        control->resize(control->size() + QSize(dw, dh));
}

// ---------------------------------------------------------------------------------------------------------
// Rows

bool CQELTView::RowExists(int row) const {
    // A row exists exactly when its formula control does; its other slots may be null, such as the
    // slots a concrete view does not fill.
    return IsValidRow(row) && m_rows[static_cast<std::size_t>(row)][kFormulaSlot] != nullptr;
}

int CQELTView::ReactantRowCount() const {
    int n = 0;
    // Rows are counted from the side's first row and the count stops at the first gap, so the rows
    // of a side must stay packed: rows 0 and 1 present, 2 absent, 3 present count 2.
    while (n < kMaxRowsPerSide && RowExists(n))
        ++n;
    return n;
}

int CQELTView::ProductRowCount() const {
    int n = 0;
    while (n < kMaxRowsPerSide && RowExists(kFirstProductRow + n))
        ++n;
    return n;
}

QWidget* CQELTView::RowControl(int row, int slot) const {
    if (!IsValidRow(row) || slot < 0 || slot >= kSlotCount)
        return nullptr;
    return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)];
}

QPoint CQELTView::RowOffset(int row) const {
    // Product rows lie below every reactant row: product row kFirstProductRow + j moves
    // ReactantRowCount() + j pitches, reactant row r moves r pitches. With 2 reactants and a pitch
    // of (0, 24), product row kFirstProductRow + 1 moves (0, 72) plus the product offset. A
    // product row's offset thus changes with the reactant count.
    const int steps = IsProductRow(row) ? ReactantRowCount() + (row - kFirstProductRow) : row;
    QPoint offset(steps * m_pitchX, steps * m_pitchY);
    if (IsProductRow(row))
        offset += QPoint(m_productOffsetX, m_productOffsetY);
    return offset;
}

QWidget* CQELTView::CreateRowControl(int row, int slot, const QRect& place, int dx, int dy,
                                     const QString& text, std::initializer_list<const char*> styles,
                                     bool enabled) {
    ui::ControlTemplate spec;
    // The id is the slot's base plus the row, the numbering the notification ranges and the data
    // exchange rely on.
    spec.id = kSlotBase[slot] + row;
    spec.text = text;
    for (const char* style : styles)
        spec.styles.insert(QString::fromLatin1(style));
    // Any slot not listed here, the remove slot among them, is made as a button.
    switch (slot) {
    case kFormulaSlot:
    case kMolarMassSlot:
    case kMolesSlot:
    case kMassSlot:
    case kCoefficientSlot:
        spec.kind = ui::ControlKind::Edit;
        break;
    case kComputedMolesSlot:
    case kComputedMassSlot:
    case kMolarMassUnitSlot:
    case kMassUnitSlot:
    case kMolesUnitSlot:
        spec.kind = ui::ControlKind::Static;
        break;
    case kEquationSlot:
        spec.kind = ui::ControlKind::GroupBox;
        break;
    default:
        spec.kind = ui::ControlKind::Button;
        break;
    }
    // The control is a child of its row's box, which RowBox makes on the row's first control.
    QWidget* control = CreateControl(spec, place.translated(dx, dy), RowBox(row));
    if (slot == kMolarMassSlot || slot == kMolesSlot || slot == kMassSlot)
        control = CFEdit::Attach(*this, spec.id);
    if (slot == kRemoveSlot) {
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            button->setIcon(m_removeIcon);
            // The picture is two pixels smaller than its button; without focus the button is also
            // left out of RebuildTabOrder's chain.
            button->setIconSize(place.size() - QSize(2, 2));
            button->setFlat(true);
            button->setAutoDefault(false);
            button->setFocusPolicy(Qt::NoFocus);
        }
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        // With auto-default off, no row button turns into a default button when it takes the
        // focus.
        button->setAutoDefault(false);
    }
    control->setEnabled(enabled);
    m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)] = control;
    return control;
}

int CQELTView::AddRow(bool isReactant) {
    const int first = isReactant ? 0 : kFirstProductRow;
    int row = -1;
    // The first free row of the side; taking the first gap keeps the side packed for
    // ReactantRowCount and ProductRowCount.
    for (int r = first; r < first + kMaxRowsPerSide; ++r) {
        if (!RowExists(r)) {
            row = r;
            break;
        }
    }
    // A full side creates nothing and returns -1.
    if (row < 0)
        return -1;
    // A side's first row lies within the form's own size; each later row grows the form, and its
    // frame, by one pitch.
    if (row != first)
        GrowFrame(1);

    const QPoint offset = RowOffset(row);
    const int dx = offset.x();
    const int dy = offset.y();
    // A reagent the document already holds, as in BuildRows from a loaded document or a row
    // another view added first, keeps it and enables its amount boxes from the start.
    const bool hadReagent = Doc().GetReagent(row) != nullptr;
    const auto& t = m_templates;
    CreateRowControl(row, kFormulaSlot, t[kFormulaTemplate], dx, dy, {}, {"autohscroll", "clientedge"}, true);
    QWidget* remove = CreateRowControl(row, kRemoveSlot, t[kRemoveTemplate], dx, dy, {}, {"icon"}, true);
    remove->setToolTip(tr("Remove this reagent"));
    CreateRowControl(row, kMolarMassSlot, t[kMolarMassTemplate], dx, dy, {}, {"autohscroll", "clientedge"},
                     false);
    CreateRowControl(row, kMolesSlot, t[kMolesTemplate], dx, dy, {}, {"autohscroll", "clientedge"},
                     hadReagent);
    CreateRowControl(row, kMassSlot, t[kMassTemplate], dx, dy, {}, {"autohscroll", "clientedge"}, hadReagent);
    CreateRowControl(row, kComputedMolesSlot, t[kComputedMolesTemplate], dx, dy, QStringLiteral("n"),
                     {"center"}, true);
    CreateRowControl(row, kComputedMassSlot, t[kComputedMassTemplate], dx, dy, QStringLiteral("mass"),
                     {"center"}, true);
    // Only a row without a reagent gets a new empty one, after its controls exist.
    if (!hadReagent)
        Doc().SetReagent(row, std::make_unique<CQELTReagent>());
    // The view's own controls are created before FitRowBox, so the box covers them too.
    CreateRowExtras(dx, dy, row);
    FitRowBox(row);
    RebuildTabOrder();
    // Only a row the user adds in this view takes the focus; rows built or applied under Updating
    // leave it where it is.
    if (!IsUpdating())
        RowControl(row, kFormulaSlot)->setFocus(Qt::OtherFocusReason);
    return row;
}

void CQELTView::BuildRows() {
    CQELTDoc& doc = Doc();
    // Counts are capped at the rows one side can show.
    const int nReactants = std::min(doc.GetReactantCount(), kMaxRowsPerSide);
    const int nProducts = std::min(doc.GetProductCount(), kMaxRowsPerSide);
    const bool empty = nReactants + nProducts == 0;
    {
        // The document already holds these rows: only the controls are made. A side it leaves empty (a new
        // reaction) gets one row with a new reagent.
        Updating updating(*this);
        // A document with 0 reactants and 2 products gets 1 reactant row, with a new reagent, and
        // 2 product rows.
        for (int k = 0; k < std::max(nReactants, 1); ++k)
            AddRow(true);
        for (int j = 0; j < std::max(nProducts, 1); ++j)
            AddRow(false);
    }
    // The document then takes the counts of the rows made, which differ from its own where a side
    // was empty or over the cap.
    doc.SetReagentCounts(ReactantRowCount(), ProductRowCount());
    const int rows = ReactantRowCount() + ProductRowCount();
    // With 2 reactants and 1 product, rows is 3: the add-product button moves one pitch and the
    // add-reactant button one pitch; with one row a side neither moves.
    MoveControl(kAddProductButton, (rows - 2) * m_pitchX, (rows - 2) * m_pitchY);
    MoveControl(kAddReactantButton, (ReactantRowCount() - 1) * m_pitchX, (ReactantRowCount() - 1) * m_pitchY);
    ShiftButtons(rows - 2);
    // A new reaction has nothing to balance; a loaded one is balanced and recalculated before its
    // rows show results.
    if (!empty) {
        Rebalance();
        doc.Recalculate();
        RefreshRows();
    }
    UpdateRemoveButtons();
    UpdateRowStates();
    if (QWidget* first = RowControl(0, kFormulaSlot))
        first->setFocus(Qt::OtherFocusReason);
    // The controls are filled from the document last, once every row and its enabled state exist.
    UpdateData(false);
}

QWidget* CQELTView::RowBox(int row) {
    QWidget*& box = m_rowBoxes[static_cast<std::size_t>(row)];
    if (box == nullptr) {
        // Hidden until it fits its controls; it draws nothing, so the form shows through around them.
        box = new QWidget(Page());
        box->hide();
    }
    return box;
}

void CQELTView::FitRowBox(int row) {
    QWidget* box = m_rowBoxes[static_cast<std::size_t>(row)];
    if (box == nullptr)
        return;
    // The box covers the shown controls only, so that it takes no click meant for another control.
    QRect bounds;
    for (QWidget* control : m_rows[static_cast<std::size_t>(row)]) {
        // Hidden controls are left out of the bounds, so the box never widens to cover them.
        if (control != nullptr && control->parentWidget() == box && !control->isHidden())
            bounds |= control->geometry();
    }
    // Every control of the box moves back by the bounds' top-left and the box moves forward by it,
    // so the controls keep their places on the form: bounds starting at (10, 40) put the controls
    // at (0, 0) in a box moved by (10, 40).
    const QPoint shift = bounds.topLeft();
    for (QWidget* control : m_rows[static_cast<std::size_t>(row)]) {
        if (control != nullptr && control->parentWidget() == box)
            control->move(control->pos() - shift);
    }
    box->setGeometry(bounds.translated(box->pos()));
    box->show();
}

void CQELTView::MoveRow(int fromRow, int dx, int dy) {
    // Every row from fromRow to the end moves, the product rows too when fromRow is a reactant
    // row; moving a box moves its controls with it.
    for (int row = std::max(fromRow, 0); row < kRowCount; ++row) {
        if (QWidget* box = m_rowBoxes[static_cast<std::size_t>(row)])
            box->move(box->pos() + QPoint(dx, dy));
    }
    // Ids are renumbered from fromRow after the move, so each control's id matches its row again.
    RenumberRowControls(fromRow);
}

void CQELTView::RenumberRowControls(int fromRow) {
    for (int row = std::max(fromRow, 0); row < kRowCount; ++row) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            // A control now in slot s of row 2 gets the id kSlotBase[s] + 2, whatever row it was
            // made for.
            if (QWidget* control = m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)])
                SetControlId(control, kSlotBase[slot] + row);
        }
    }
    RebuildTabOrder();
}

void CQELTView::RebuildTabOrder() {
    // Rows in row order, each row's controls in the view's order, then the fixed controls of the form.
    QWidget* previous = nullptr;
    const auto chain = [&previous](QWidget* control) {
        // Null slots and controls without focus, such as the remove buttons, are skipped without
        // breaking the chain.
        if (control == nullptr || control->focusPolicy() == Qt::NoFocus)
            return;
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control);
        previous = control;
    };
    for (int row = 0; row < kRowCount; ++row) {
        if (!RowExists(row))
            continue;
        for (int slot : TabOrderSlots())
            chain(RowControl(row, slot));
    }
    // The fixed controls follow the last row's controls.
    for (int id : {kAddReactantButton, kAddProductButton, kManualCoefficientsCheck, kClearAmountsButton})
        chain(GetDlgItem(id));
}

void CQELTView::ShiftButtons(int n) {
    // n counts pitches: ShiftButtons(1) moves "Clear amounts" one pitch and lets the view grow its
    // group boxes by one.
    MoveControl(kClearAmountsButton, n * m_pitchX, n * m_pitchY);
    ResizeGroupBoxes(n * m_pitchX, n * m_pitchY);
}

void CQELTView::UpdateRemoveButtons() {
    // Only a side's first row can be its last one; its remove button is hidden while it is the
    // side's only row, so no side loses its last row through a button. Other rows' buttons stay
    // shown.
    if (QWidget* button = RowControl(0, kRemoveSlot))
        button->setVisible(ReactantRowCount() != 1);
    if (QWidget* button = RowControl(kFirstProductRow, kRemoveSlot))
        button->setVisible(ProductRowCount() != 1);
}

bool CQELTView::RowDialogAvailable(int) const {
    // Every dialog is available unless a concrete view answers otherwise.
    return true;
}

void CQELTView::UpdateRowStates() {
    const CQELTDoc& doc = Doc();
    const bool manual = doc.IsManualCoefficients();
    const bool results = doc.HasComputedAmounts();
    bool anyMass = false;
    // A control's enabled state is set only when it differs from the wanted one.
    const auto enable = [](QWidget* control, bool on) {
        if (control != nullptr && control->isEnabled() != on)
            control->setEnabled(on);
    };
    for (int row = 0; row < kRowCount; ++row) {
        if (!RowExists(row))
            continue;
        const CQELTReagent* reagent = doc.GetReagent(row);
        if (reagent == nullptr)
            continue;
        // A reagent with entered moles keeps its formula and database button disabled, so the
        // formula cannot change under an entered amount.
        const bool noAmount = reagent->enteredMoles == 0.0;
        // A zero molar mass means the formula gave no mass, so no amount can be entered and the
        // input dialogs stay disabled.
        const bool parsed = reagent->GetMolarMass() != 0.0;
        enable(RowControl(row, kFormulaSlot), noAmount);
        enable(RowControl(row, kDatabaseSlot), noAmount && RowDialogAvailable(kDatabaseSlot));
        // The molar mass box is disabled in every row.
        enable(RowControl(row, kMolarMassSlot), false);
        enable(RowControl(row, kMolesSlot), parsed);
        enable(RowControl(row, kMassSlot), parsed);
        enable(RowControl(row, kCoefficientSlot), manual);
        enable(RowControl(row, kGasInputSlot), parsed && RowDialogAvailable(kGasInputSlot));
        enable(RowControl(row, kSolutionInputSlot), parsed && RowDialogAvailable(kSolutionInputSlot));
        enable(RowControl(row, kGasOutputSlot), results && RowDialogAvailable(kGasOutputSlot));
        enable(RowControl(row, kSolutionOutputSlot), results && RowDialogAvailable(kSolutionOutputSlot));
        if (reagent->enteredMass != 0.0)
            anyMass = true;
    }
    // "Clear amounts" is enabled only while some reagent has an entered mass.
    EnableControl(kClearAmountsButton, anyMass);
    UpdateColors();
}

void CQELTView::SetTextColor(QWidget* control, const std::optional<readable::Ink>& ink) {
    // An edit's text stands on its base colour.
    if (control != nullptr)
        readable::KeepTextColour(*control, QPalette::Text, QPalette::Base, ink);
}

void CQELTView::UpdateColors() {
    for (int row = 0; row < kRowCount; ++row) {
        if (!RowExists(row))
            continue;
        const std::optional<readable::Ink> ink =
            Doc().IsInExcess(row) ? std::optional(readable::ExcessInk()) : std::nullopt;
        SetTextColor(RowControl(row, kMolesSlot), ink);
        SetTextColor(RowControl(row, kMassSlot), ink);
    }
}

void CQELTView::Rebalance() {
    // Balancing changes the coefficients the equation shows, so the equation band is invalidated
    // with it.
    Doc().BalanceReaction();
    InvalidateEquation();
}

void CQELTView::RefreshRows() {
    // The amounts take the colours that follow the document's new results (and repaint when they change).
    UpdateRowStates();
}

void CQELTView::SetRowCounts(int oldReactants, int oldProducts) {
    CQELTDoc& doc = Doc();
    Updating updating(*this);
    // One removal hint per row lost, each with the remove-button id of the side's first row: going
    // from 3 reactants to 1 sends two hints, each removing row 0.
    for (int n = oldReactants; n > doc.GetReactantCount(); --n)
        doc.UpdateAllViews(nullptr, kHintRowRemoved + kRemoveBase + 0);
    for (int n = oldProducts; n > doc.GetProductCount(); --n)
        doc.UpdateAllViews(nullptr, kHintRowRemoved + kRemoveBase + kFirstProductRow);
    // Additions follow the removals, one hint per row gained on each side.
    for (int n = oldReactants; n < doc.GetReactantCount(); ++n)
        doc.UpdateAllViews(nullptr, kHintReactantAdded);
    for (int n = oldProducts; n < doc.GetProductCount(); ++n)
        doc.UpdateAllViews(nullptr, kHintProductAdded);
    // Removing always takes the first row of a side: every row shows its new contents now.
    doc.UpdateAllViews(nullptr, kHintRedraw);
}

bool CQELTView::IsEditControl(const QWidget* window) {
    // Only line edits count as edit controls; labels and buttons do not.
    return qobject_cast<const QLineEdit*>(window) != nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Update hints

void CQELTView::OnUpdate(DocumentView* sender, std::uintptr_t hint) {
    if (sender == this)
        return;
    Updating updating(*this);
    switch (hint & kHintActionMask) {
    case kHintReactantAdded:
        OnAddReactant();
        break;
    case kHintProductAdded:
        OnAddProduct();
        break;
    case kHintRowRemoved:
        // The low bits carry the remove-button id, which OnRemoveRow takes as if that button had
        // been clicked in this view.
        OnRemoveRow(static_cast<int>(hint & 0xFFFF));
        break;
    default:
        // RedrawAll updates the row states itself, so this case returns before the shared steps
        // below.
        RedrawAll();
        return;
    }
    UpdateRowStates();
    Page()->update();
}

void CQELTView::RedrawAll() {
    // The controls repaint what changed in them; the form itself draws only the equation.
    UpdateData(false);
    InvalidateEquation();
    UpdateRowStates();
}

// ---------------------------------------------------------------------------------------------------------
// Data exchange

void CQELTView::DoDataExchange(ui::DataExchange& dx) {
    CQELTDoc& doc = Doc();
    // While saving with a current row, only that row's boxes are taken, so other rows' reagents
    // are not rewritten from their boxes.
    if (dx.IsSaving() && RowExists(m_currentRow) && doc.GetReagent(m_currentRow) != nullptr) {
        CQELTReagent& reagent = *doc.GetReagent(m_currentRow);
        std::string formula = reagent.GetFormula();
        // The formula passes through UnicodeToNotation between the box and the reagent.
        ui::DDX_Text(dx, kFormulaBase + m_currentRow, formula, UnicodeToNotation);
        reagent.SetFormulaText(formula);
        DDX_FEdit(dx, kMolesBase + m_currentRow, reagent.enteredMoles);
        DDX_FEdit(dx, kMassBase + m_currentRow, reagent.enteredMass);
    } else {
        const int digits = GetModelHost().GetDisplayDigits();
        const bool results = doc.HasComputedAmounts();
        for (int row = 0; row < kRowCount; ++row) {
            if (!RowExists(row) || doc.GetReagent(row) == nullptr)
                continue;
            CQELTReagent& reagent = *doc.GetReagent(row);
            std::string formula = reagent.GetFormula();
            ui::DDX_Text(dx, kFormulaBase + row, formula, UnicodeToNotation);
            if (dx.IsSaving()) {
                reagent.SetFormulaText(formula);
            } else {
                // The molar mass is only shown: a copy goes to the box and nothing is saved back.
                double molarMass = reagent.GetMolarMass();
                DDX_FEdit(dx, kMolarMassBase + row, molarMass);
            }
            DDX_FEdit(dx, kMolesBase + row, reagent.enteredMoles);
            DDX_FEdit(dx, kMassBase + row, reagent.enteredMass);
            if (!dx.IsSaving()) {
                QString moles;
                QString mass;
                // Without computed amounts both texts are blank; with them each is formatted to
                // the host's display digits and followed by " mol" or " g".
                if (results) {
                    CFloatNumbersString text;
                    text.Format(doc.GetComputedMoles(row), digits);
                    moles = ui::FromCp1252(text) + QStringLiteral(" mol");
                    text.Format(doc.GetComputedMass(row), digits);
                    mass = ui::FromCp1252(text) + QStringLiteral(" g");
                }
                // A label is written only when its text differs.
                ui::SetWindowTextIfChanged(RowControl(row, kComputedMolesSlot), moles);
                ui::SetWindowTextIfChanged(RowControl(row, kComputedMassSlot), mass);
            }
        }
    }
    // The check box is exchanged through an int; only saving sets the document's manual flag.
    int manual = doc.IsManualCoefficients() ? 1 : 0;
    ui::DDX_Check(dx, kManualCoefficientsCheck, manual);
    if (dx.IsSaving())
        doc.SetManualCoefficients(manual != 0);
    // The concrete view's own controls are exchanged last, in the same direction.
    ExchangeRowExtras(dx);
}
