#pragma once

#include "app/readable_colour.h"

#include <QStyledItemDelegate>

#include <optional>

class QWidget;

namespace readable {

// Keeps the text role of a widget's palette in the ink, or, with none, in the palette's own colours, from now
// on: resolved (readable::ColourText) against the palette of the moment, now and again whenever the widget's
// or the application's palette, the style or the window's activation changes. The widget's palette holds
// nothing else of its own, so every other colour, and every colour of the disabled group, stays the
// desktop's. Called again, the new ink takes the place of the old.
void KeepTextColour(QWidget& widget, QPalette::ColorRole text, QPalette::ColorRole surface,
                    const std::optional<Ink>& ink);

// The rows of an item view drawn with this delegate take the colour held in the item data role kInkRole
// (a QColor: a colour of the program's own) as their text colour, resolved on the view's base where it is
// drawn.
inline constexpr int kInkRole = Qt::UserRole + 0x100;

class InkedRowsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace readable
