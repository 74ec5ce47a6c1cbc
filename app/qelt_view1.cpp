/*
 * Lays out the default reaction form, whose reagent rows sit side by side. The column pitch and
 * the extra gap before the products are measured from marker controls, and the per-row control
 * shapes are taken once the base setup has run. Each row gets a database button, gas and solution
 * buttons, a hidden equation cell and unit labels. The equation is painted over the form from the
 * cells' rects. A database pick goes through the formula handler as if it had been typed.
 */
#include "app/qelt_view1.h"

#include "app/dialogs/substance_database_dlg.h"
#include "app/painter_surface.h"
#include "app/qelt_app.h"
#include "app/readable_colour.h"
#include "model/qelt_doc.h"
#include "model/qelt_reagent.h"

#include <QPainter>

using namespace reaction_view;

CQELTView1::CQELTView1(QWidget* parent) : CQELTView(kDefaultForm, parent) {
    setWindowTitle(tr("Default UI"));
    // Each range covers the ids base through base+255; the handlers get the id and recover the row
    // by subtracting the base.
    MapNotifyRange(kGasInputBase, kGasInputBase + 0xFF, ui::BN_CLICKED, &CQELTView1::OnGasInput);
    MapNotifyRange(kSolutionInputBase, kSolutionInputBase + 0xFF, ui::BN_CLICKED,
                   &CQELTView1::OnConcentrationInput);
    MapNotifyRange(kGasOutputBase, kGasOutputBase + 0xFF, ui::BN_CLICKED, &CQELTView1::OnGasOutput);
    MapNotifyRange(kSolutionOutputBase, kSolutionOutputBase + 0xFF, ui::BN_CLICKED,
                   &CQELTView1::OnConcentrationOutput);
    MapNotifyRange(kDatabaseBase, kDatabaseBase + 0xFF, ui::BN_CLICKED, &CQELTView1::OnDatabase);
}

CQELTView1::~CQELTView1() = default;

void CQELTView1::OnInitialUpdate() {
    const QRect input = ControlRect(kInputGroup);
    const QRect second = ControlRect(kSecondReactantMarker);
    const QRect product = ControlRect(kFirstProductMarker);
    // Rows advance horizontally only. Example: an input box at x=10, a second-reactant marker at
    // x=130 and a first-product marker at x=400 give a pitch of 120 and a product offset of
    // 400-10-120=270.
    m_pitchX = second.left() - input.left();
    m_productOffsetX = product.left() - input.left() - m_pitchX;
    m_pitchY = 0;
    m_productOffsetY = 0;
    // The input and output boxes span the first reactant and the first product column.
    for (int id : {kInputGroup, kOutputGroup}) {
        // QRect::right() is one less than left+width, hence the +1: a box at x=10 and a product
        // marker ending at x=509 get a width of 500.
        if (QWidget* box = GetDlgItem(id))
            box->resize(product.right() - box->x() + 1, box->height());
    }

    CQELTView::OnInitialUpdate();

    // Each rect is kept as the shape that every row's control of that kind is created from in
    // CreateRowExtras; the two marker rects are taken but not kept.
    m_equationTemplate = TakeTemplate(kEquationBase);
    m_databaseTemplate = TakeTemplate(kDatabaseBase);
    m_gasInputTemplate = TakeTemplate(kGasInputBase);
    m_solutionInputTemplate = TakeTemplate(kSolutionInputBase);
    m_gasOutputTemplate = TakeTemplate(kGasOutputBase);
    m_solutionOutputTemplate = TakeTemplate(kSolutionOutputBase);
    m_molarMassUnitTemplate = TakeTemplate(kMolarMassUnitBase);
    m_massUnitTemplate = TakeTemplate(kMassUnitBase);
    m_molesUnitTemplate = TakeTemplate(kMolesUnitBase);
    TakeTemplate(kSecondReactantMarker);
    TakeTemplate(kFirstProductMarker);

    BuildRows();
}

// Only widths change, because rows on this form never move vertically.
void CQELTView1::ResizeGroupBoxes(int dx, int) {
    ResizeControl(kInputGroup, dx, 0);
    ResizeControl(kOutputGroup, dx, 0);
}

void CQELTView1::CreateRowExtras(int dx, int, int row) {
    const CQELTReagent* reagent = Doc().GetReagent(row);
    // A row counts as parsed when its formula gave a non-zero molar mass, the same test the
    // formula handler uses to enable these buttons later. Only then do the gas and solution input
    // buttons start enabled; the output buttons start disabled.
    const bool parsed = reagent != nullptr && reagent->GetMolarMass() != 0.0;
    CreateRowControl(row, kDatabaseSlot, m_databaseTemplate, dx, 0, QStringLiteral("Database"), {"tabstop"},
                     RowDialogAvailable(kDatabaseSlot));
    CreateRowControl(row, kGasInputSlot, m_gasInputTemplate, dx, 0, QStringLiteral("pV=nRT"), {"tabstop"},
                     parsed);
    CreateRowControl(row, kSolutionInputSlot, m_solutionInputTemplate, dx, 0, QStringLiteral("n=CV"),
                     {"tabstop"}, parsed);
    CreateRowControl(row, kGasOutputSlot, m_gasOutputTemplate, dx, 0, QStringLiteral("pV=nRT"), {"tabstop"},
                     false);
    CreateRowControl(row, kSolutionOutputSlot, m_solutionOutputTemplate, dx, 0, QStringLiteral("n=CV"),
                     {"tabstop"}, false);
    CreateRowControl(row, kEquationSlot, m_equationTemplate, dx, 0, QStringLiteral("0.00"), {"hidden"}, true);
    CreateRowControl(row, kMolarMassUnitSlot, m_molarMassUnitTemplate, dx, 0, QStringLiteral("g/mol"), {},
                     true);
    CreateRowControl(row, kMassUnitSlot, m_massUnitTemplate, dx, 0, QStringLiteral("g"), {}, true);
    CreateRowControl(row, kMolesUnitSlot, m_molesUnitTemplate, dx, 0, QStringLiteral("mol"), {}, true);
}

void CQELTView1::DestroyRowExtras(int) {}

void CQELTView1::ExchangeRowExtras(ui::DataExchange&) {}

bool CQELTView1::RowDialogAvailable(int slot) const {
    (void)slot;
    return true;
}

void CQELTView1::OnDatabase(int id) {
    const int row = id - kDatabaseBase;
    CQELTReagent* reagent = Doc().GetReagent(row);
    if (reagent == nullptr || CQELTApp::GetApp() == nullptr)
        return;
    CSubstanceDatabaseDlg dialog(this);
    dialog.m_substance = *reagent;
    dialog.m_browseOnly = 0;
    if (dialog.DoModal() != ui::IDOK)
        return;
    // The picked substance becomes the row's, and its formula is taken as if typed.
    static_cast<CSubstance&>(*reagent) = dialog.m_substance;
    // The controls are filled from the model first, because the formula handler reads them back
    // with UpdateData(true) and would otherwise put the old formula back over the picked one.
    UpdateData(false);
    OnFormulaChanged(kFormulaBase + row);
}

const std::vector<int>& CQELTView1::TabOrderSlots() const {
    static const std::vector<int> order = {kDatabaseSlot,  kFormulaSlot,       kMolesSlot,
                                           kMassSlot,      kGasInputSlot,      kSolutionInputSlot,
                                           kGasOutputSlot, kSolutionOutputSlot};
    return order;
}

equation_line::Layout CQELTView1::EquationLayout() const {
    equation_line::Layout layout;
    // SurfaceRect takes exclusive right and bottom edges, computed from width and height rather
    // than QRect::right(), which is one less.
    const auto toSurface = [](const QRect& r) {
        return SurfaceRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    };
    for (int row = 0; row < kRowCount; ++row) {
        // Rows whose equation cell was never created add no cell, so the layout holds only the
        // existing rows' positions.
        if (RowControl(row, kEquationSlot) != nullptr)
            layout.cells.push_back({row, toSurface(ControlRect(kEquationBase + row))});
    }
    layout.templateRect = toSurface(m_equationTemplate);
    layout.pitchX = m_pitchX;
    layout.productOffsetX = m_productOffsetX;
    layout.nReactants = ReactantRowCount();
    layout.nProducts = ProductRowCount();
    layout.pageWidth = Page()->width();
    const QColor face = Page()->palette().color(QPalette::Window);
    layout.background = MakeColorRef(face.red(), face.green(), face.blue());
    return layout;
}

void CQELTView1::PaintEquation(DrawingSurface& surface, const SurfaceRect* visible) {
    equation_line::Draw(surface, Doc(), EquationLayout(), visible);
}

void CQELTView1::PaintForm(QPainter& painter) {
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Text nobody coloured (the formulas and the signs) takes the form's text colour, as its labels do; the
    // coefficients' colours read on the form's face at the size of the big equation.
    PainterSurface surface(painter);
    surface.DrawOnFace(Page()->palette(), readable::kLargeText);
    // Only the terms in the area being painted are drawn.
    if (painter.hasClipping()) {
        // The clip's bounding rect is rounded outward to whole pixels and turned into a
        // SurfaceRect with exclusive edges.
        const QRect clip = painter.clipBoundingRect().toAlignedRect();
        const SurfaceRect visible{clip.left(), clip.top(), clip.left() + clip.width(),
                                  clip.top() + clip.height()};
        PaintEquation(surface, &visible);
    } else {
        PaintEquation(surface);
    }
}

void CQELTView1::InvalidateEquation() {
    // The band spans the whole page width at the height of row 0's equation cell, or of the
    // template when that row has no cell, because the equation's terms run across the form.
    const QRect band =
        RowControl(0, kEquationSlot) != nullptr ? ControlRect(kEquationBase) : m_equationTemplate;
    Page()->update(QRect(0, band.top(), Page()->width(), band.height()));
}
