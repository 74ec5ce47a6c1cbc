/*
 * KeepTextColour gives each widget one TextColourKeeper, a child QObject that filters the widget's
 * events. Keep stores the text and surface roles and the ink, and Apply builds a new palette: with
 * an ink, the widget's current palette with its resolve mask cleared and the ink written in by
 * ColourText; without one, an empty palette. Changes to the palette, the style or the window's
 * activation run Apply again. InkedRowsDelegate does the same colouring for each item, taking the
 * colour from kInkRole.
 */
#include "app/kept_text_colour.h"

#include <QEvent>
#include <QWidget>

namespace readable {

namespace {

// Lives as a child of the widget whose text colour it keeps, and watches it.
class TextColourKeeper : public QObject {
    Q_OBJECT
public:
    // As a child of the widget, the keeper is destroyed along with it.
    explicit TextColourKeeper(QWidget& widget) : QObject(&widget), m_widget(widget) {
        widget.installEventFilter(this);
    }

    void Keep(QPalette::ColorRole text, QPalette::ColorRole surface, const std::optional<Ink>& ink) {
        m_text = text;
        m_surface = surface;
        m_ink = ink;
        Apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
        case QEvent::ActivationChange:
        case QEvent::StyleChange:
            if (watched == &m_widget)
                Apply();
            break;
        default:
            break;
        }
        // Returns false, so the widget still handles every event itself.
        return false;
    }

private:
    void Apply() {
        // setPalette raises a PaletteChange that comes back through the filter; this flag keeps
        // that notice from entering Apply again.
        if (m_applying)
            return;
        QPalette own;
        if (m_ink) {
            // The desktop's colours of the moment with nothing marked as the widget's own, and then the ink.
            own = m_widget.palette();
            // With no resolve bits, the palette holds nothing of its own except what ColourText
            // sets, so every other colour follows the desktop.
            own.setResolveMask(0);
            ColourText(own, m_text, m_surface, *m_ink);
        }
        // A palette that is already in place is not set again, which stops a loop of change
        // notices.
        if (IsApplied(own))
            return;
        m_applying = true;
        m_widget.setPalette(own);
        m_applying = false;
    }

    bool IsApplied(const QPalette& own) const {
        if (!m_ink)
            return !m_widget.testAttribute(Qt::WA_SetPalette);
        const QPalette& now = m_widget.palette();
        // With an ink, only the text role of the active and inactive groups is compared.
        return m_widget.testAttribute(Qt::WA_SetPalette) &&
               now.color(QPalette::Active, m_text) == own.color(QPalette::Active, m_text) &&
               now.color(QPalette::Inactive, m_text) == own.color(QPalette::Inactive, m_text);
    }

    QWidget& m_widget;
    QPalette::ColorRole m_text = QPalette::Text;
    QPalette::ColorRole m_surface = QPalette::Base;
    std::optional<Ink> m_ink;
    bool m_applying = false;
};

} // namespace

void KeepTextColour(QWidget& widget, QPalette::ColorRole text, QPalette::ColorRole surface,
                    const std::optional<Ink>& ink) {
    auto* keeper = widget.findChild<TextColourKeeper*>(QString(), Qt::FindDirectChildrenOnly);
    if (keeper == nullptr) {
        // With no keeper and no ink there is nothing to undo, so no keeper is made.
        if (!ink)
            return;
        keeper = new TextColourKeeper(widget);
    }
    keeper->Keep(text, surface, ink);
}

void InkedRowsDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant ink = index.data(kInkRole);
    // Items that hold no colour in kInkRole keep the view's own text colour.
    if (ink.canConvert<QColor>())
        ColourText(option->palette, QPalette::Text, QPalette::Base, Ink{ink.value<QColor>()});
}

} // namespace readable

#include "kept_text_colour.moc"
