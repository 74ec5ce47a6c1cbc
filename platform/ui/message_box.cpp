/*
 * Shows modal Qt message boxes titled with the program's name, unless a hook is set, in which case
 * the hook answers instead and no box appears. The style's low four bits pick the buttons and the
 * next four the icon, as in the enum of message_box.h. The pressed button is mapped back to an ID
 * value, and a box left without a button gives an answer chosen together with the buttons.
 */
#include "platform/ui/message_box.h"

#include "platform/ui/command_ids.h"
#include "platform/ui/string_table.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {
namespace {

// A function-local static is built on first use, so setting the hook works no matter when other
// static objects are initialised.
MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

} // namespace

QString ProgramName() {
    return QStringLiteral("QELT");
}

void SetMessageBoxHook(MessageBoxHook hook) {
    Hook() = std::move(hook);
}

int MessageBox(const QString& text, unsigned style) {
    // An empty std::function tests false, so after SetMessageBoxHook({}) real boxes are shown
    // again.
    if (Hook())
        return Hook()(text, style);

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(ProgramName());
    box.setText(text);
    // What a box says can be copied: a path, an address.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Icon values sit in 0x10–0x40; zero or an unknown value leaves the box without an icon.
    switch (style & 0xF0) {
    case MB_ICONSTOP:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    // The answer given when exec() ends with no button clicked; it stays IDOK for the
    // single-button box.
    int closed = IDOK;
    switch (style & 0x0F) {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        closed = IDCANCEL;
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // MB_DEFBUTTON2 (0x100) lies outside both masks, so it is tested on its own:
        // MB_YESNOCANCEL | MB_DEFBUTTON2 = 0x103 picks the three buttons, and No becomes the
        // default.
        box.setDefaultButton((style & MB_DEFBUTTON2) != 0 ? QMessageBox::No : QMessageBox::Yes);
        closed = IDCANCEL;
        break;
    case MB_RETRYCANCEL:
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Retry);
        closed = IDCANCEL;
        break;
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton((style & MB_DEFBUTTON2) != 0 ? QMessageBox::No : QMessageBox::Yes);
        closed = IDNO;
        break;
    // MB_OK (0) and values the enum does not name, such as 0x2, give a single OK button.
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == nullptr)
        return closed;
    switch (box.standardButton(clicked)) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Retry:
        return IDRETRY;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return closed;
    }
}

int MessageBox(int stringId, unsigned style) {
    return MessageBox(LoadString(stringId), style);
}

} // namespace ui
