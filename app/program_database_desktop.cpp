/*
 * Desktop side of the program database's host calls: it keeps the database path in the user's
 * settings, shows messages and prompts in message boxes, asks for a password in a modal dialog and
 * passes the notice of a replaced element table to a callback. The only state is that callback,
 * given at construction. The methods need no order between them.
 */
#include "app/program_database_desktop.h"

#include "app/dialogs/database_password_dlg.h"
#include "platform/ui/command_ids.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/settings.h"
#include "platform/ui/string_table.h"

namespace {

// StoredDatabasePath and StoreDatabasePath read and write the same section and entry, so a stored
// path is found again under these names.
const QString kSection = QStringLiteral("Settings");
const QString kDatabasePathEntry = QStringLiteral("DatabasePath");

} // namespace

// The callback may be empty; ElementTableReplaced then does nothing.
ProgramDatabaseDesktop::ProgramDatabaseDesktop(std::function<void()> refreshAllDocuments)
    : m_refresh(std::move(refreshAllDocuments)) {}

std::filesystem::path ProgramDatabaseDesktop::DataFolder() const {
    return ui::ToPath(ui::UserDataFolder());
}

std::string ProgramDatabaseDesktop::StoredDatabasePath() const {
    return ui::ToPath(ui::GetProfileFileName(kSection, kDatabasePathEntry)).string();
}

void ProgramDatabaseDesktop::StoreDatabasePath(const std::string& path) {
    ui::WriteProfileFileName(kSection, kDatabasePathEntry, ui::FromPath(path));
}

void ProgramDatabaseDesktop::ShowMessage(int stringId, const std::string& cause) {
    QString text = ui::LoadString(stringId);
    // The cause goes on a line of its own below the message; an empty cause adds no blank line.
    if (!cause.empty())
        text += QLatin1Char('\n') + QString::fromUtf8(cause);
    ui::MessageBox(text, ui::MB_OK);
}

PromptAnswer ProgramDatabaseDesktop::Ask(int stringId, PromptButtons buttons, PromptIcon icon,
                                         const std::string& detail) {
    // YesNoDefaultNo is a Yes/No box whose second button, No, is the default; any value not listed
    // falls through to a plain Yes/No box.
    unsigned style = buttons == PromptButtons::YesNoCancel      ? ui::MB_YESNOCANCEL
                     : buttons == PromptButtons::YesNoDefaultNo ? ui::MB_YESNO | ui::MB_DEFBUTTON2
                     : buttons == PromptButtons::RetryCancel    ? ui::MB_RETRYCANCEL
                                                                : ui::MB_YESNO;
    if (icon == PromptIcon::Exclamation)
        style |= ui::MB_ICONEXCLAMATION;
    else if (icon == PromptIcon::Stop)
        style |= ui::MB_ICONSTOP;
    // A box closed without an answer (Escape, its close button) takes No or Cancel, which write nothing.
    switch (ui::MessageBox(ui::FormatString(stringId, {QString::fromUtf8(detail)}), style)) {
    case ui::IDYES:
        return PromptAnswer::Yes;
    case ui::IDNO:
        return PromptAnswer::No;
    case ui::IDRETRY:
        return PromptAnswer::Retry;
    default:
        // Any other result becomes Cancel only where the box offered Cancel; for the Yes/No kinds
        // it counts as No.
        return buttons == PromptButtons::YesNoCancel || buttons == PromptButtons::RetryCancel
                   ? PromptAnswer::Cancel
                   : PromptAnswer::No;
    }
}

std::optional<std::string> ProgramDatabaseDesktop::AskPassword(PasswordDialogMode mode,
                                                               const std::string& digest) {
    // The dialog starts from the given digest, so OK without a change returns that same digest;
    // Cancel or any other close returns no value.
    CDatabasePasswordDlg dialog;
    dialog.m_mode = mode;
    dialog.m_digest = digest;
    if (dialog.DoModal() != ui::IDOK)
        return std::nullopt;
    return dialog.m_digest;
}

void ProgramDatabaseDesktop::ElementTableReplaced() {
    if (m_refresh)
        m_refresh();
}
