/*
 * Turns a static label into a clickable link. Attach puts a CStaticLink in place of the template's
 * label, keeping its alignment and picture, and ApplyLook gives a text link an underlined font, a
 * pointing hand and the link or visited ink. A left-button release inside the control runs
 * OnClicked, which hands the target to one opener shared by all links; SetOpener replaces that
 * opener. When the open works, the link is marked visited and its look is applied again; when it
 * fails, the target is reported. A label that holds a picture skips both the look and the click.
 */
#include "app/controls/static_link.h"

#include "app/kept_text_colour.h"
#include "platform/ui/control_host.h"
#include "platform/ui/links.h"

#include <QMouseEvent>

namespace {

CStaticLink::Opener& CurrentOpener() {
    // A function-local static, so one opener exists from its first use and starts as ui::OpenLink.
    static CStaticLink::Opener opener = ui::OpenLink;
    return opener;
}

} // namespace

void CStaticLink::SetOpener(Opener opener) {
    // An empty opener puts the default back, so a click never calls an empty std::function.
    CurrentOpener() = opener ? std::move(opener) : Opener(ui::OpenLink);
}

CStaticLink::CStaticLink(QWidget* parent) : QLabel(parent) {}

CStaticLink* CStaticLink::Attach(ui::ControlHost& host, int id) {
    auto* link = new CStaticLink;
    if (auto* old = qobject_cast<QLabel*>(host.GetDlgItem(id))) {
        link->setAlignment(old->alignment());
        if (!old->pixmap().isNull())
            link->setPixmap(old->pixmap());
    }
    host.ReplaceControl(id, link);
    link->ApplyLook();
    return link;
}

readable::Ink CStaticLink::TextInk() const {
    return m_visited ? readable::Ink{m_visitedColour, QPalette::LinkVisited}
                     : readable::Ink{m_linkColour, QPalette::Link};
}

bool CStaticLink::IsTextStatic() const {
    return pixmap().isNull();
}

// The control's own font, underlined, in the link or visited colour over the dialog's background.
void CStaticLink::ApplyLook() {
    if (!IsTextStatic())
        return;
    setCursor(Qt::PointingHandCursor);
    QFont underlined = font();
    // The font is set only while it lacks the underline, and changeEvent reacts only to a font
    // without one, so setting the font here cannot loop.
    if (!underlined.underline()) {
        underlined.setUnderline(true);
        setFont(underlined);
    }
    // The link shows the dialog's face through.
    readable::KeepTextColour(*this, QPalette::WindowText, QPalette::Window, TextInk());
    setAutoFillBackground(false);
}

void CStaticLink::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    ApplyLook();
}

void CStaticLink::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A font given from outside (the dialog's) is underlined again.
    if (event->type() == QEvent::FontChange && IsTextStatic() && !font().underline())
        ApplyLook();
}

void CStaticLink::OnClicked() {
    if (!IsTextStatic())
        return;
    // The target is fixed at the first click, so later changes to the text do not move it.
    if (m_target.isEmpty())
        m_target = text();
    if (CurrentOpener()(m_target)) {
        m_visited = true;
        ApplyLook();
        update();
    } else {
        ui::ReportLinkNotOpened(m_target);
    }
}

void CStaticLink::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Only a release inside the control counts: pressing and then dragging off the link opens
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        OnClicked();
}
