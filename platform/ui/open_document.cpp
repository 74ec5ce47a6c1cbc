/*
 * Wraps a model Document together with its template and frames, and handles Close, Save and Save
 * As for it. Saving runs DoSave: the views take what they show, a file dialog supplies a path when
 * there is none, the document writes itself, and then the frame titles and the recent-file list
 * are updated. Closing goes through SaveModified and then OnCloseDocument, which closes every
 * frame and hands the document to its template. m_frames holds the open frames and m_frameObjects
 * every frame not yet destroyed, so deleting the document waits until the last frame object is
 * gone.
 */
#include "platform/ui/open_document.h"

#include "platform/core/archive.h"
#include "platform/core/file_io.h"
#include "platform/ui/command_ids.h"
#include "platform/ui/doc_frame.h"
#include "platform/ui/doc_manager.h"
#include "platform/ui/doc_strings.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/string_table.h"
#include "platform/ui/view.h"

#include <QApplication>
#include <algorithm>

namespace ui {

// Each file command id is routed to the handler of this target.
OpenDocument::OpenDocument(std::unique_ptr<Document> document) : m_document(std::move(document)) {
    MapCommand(cmd::FileClose, &OpenDocument::OnFileClose);
    MapCommand(cmd::FileSave, &OpenDocument::OnFileSave);
    MapCommand(cmd::FileSaveAs, &OpenDocument::OnFileSaveAs);
}

OpenDocument::~OpenDocument() = default;

DocManager* OpenDocument::GetDocManager() const {
    return m_template ? m_template->GetDocManager() : nullptr;
}

QString OpenDocument::GetTitle() const {
    return FromPath(m_document->GetTitle());
}

QString OpenDocument::GetPathName() const {
    return FromPath(m_document->GetPathName());
}

void OpenDocument::ActivateFirstFrame() {
    if (!m_frames.empty())
        m_frames.front()->Activate();
}

// The first pass counts the auto-titled frames, so a single one gets 0 (the plain title), while
// three get 1, 2 and 3 in m_frames order. Frames with titles of their own are neither counted nor
// numbered.
void OpenDocument::UpdateFrameTitles() {
    int automatic = 0;
    for (DocFrame* frame : m_frames)
        automatic += frame->HasAutoTitle() ? 1 : 0;
    int number = 0;
    for (DocFrame* frame : m_frames) {
        if (frame->HasAutoTitle())
            frame->UpdateTitle(automatic > 1 ? ++number : 0);
    }
}

bool OpenDocument::SaveModified() {
    // A text typed and not taken yet is a change to save or to throw away. Only the save takes what the
    // views show (DoSave): throwing the changes away needs nothing from them, not even a value.
    if (!m_document->IsModified() && !ShowsUntakenChanges())
        return true;
    // A document never saved has no path, so the question names it by its title.
    QString name = GetPathName();
    if (name.isEmpty())
        name = GetTitle();
    // No, and any answer other than Cancel or Yes, lets the document close without saving.
    switch (MessageBox(FormatString(str::AskToSave, {name}), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return false;
    case IDYES:
        return DoFileSave();
    default:
        return true;
    }
}

bool OpenDocument::DoFileSave() {
    return DoSave(m_document->GetPathName());
}

bool OpenDocument::DoSave(const std::filesystem::path& path) {
    // When a view cannot take its text, the method stops before any file name is asked for.
    if (!m_document->TakeShownValues())
        return false;
    std::filesystem::path target = path;
    if (target.empty()) {
        FileDialogRequest request;
        request.open = false;
        if (m_template) {
            request.filter = m_template->GetDocString(DocTemplate::FilterName);
            request.defaultExtension = m_template->GetDocString(DocTemplate::FilterExt);
        }
        QString suggested = GetTitle();
        // A title with characters a file name cannot hold is no good suggestion.
        if (suggested.contains(QLatin1Char('/')))
            suggested.clear();
        // A title "Data" with the default extension ".x" is suggested as "Data.x". A title that
        // already ends with the extension is left as it is.
        if (!suggested.isEmpty() && !request.defaultExtension.isEmpty() &&
            !suggested.endsWith(request.defaultExtension))
            suggested += request.defaultExtension;
        request.suggestedName = suggested;
        std::optional<std::filesystem::path> chosen = PromptFileName(request, QApplication::activeWindow());
        // A cancelled dialog saves nothing and returns false.
        if (!chosen)
            return false;
        target = *chosen;
    }
    // An exception from the save is reported with the path and its what() text. The method then
    // returns false, and neither the titles nor the recent-file list change.
    try {
        m_document->OnSaveDocument(target);
    } catch (const std::exception& error) {
        MessageBox(FormatString(str::FailedToSave, {FromPath(target), QString::fromUtf8(error.what())}),
                   MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Titles are refreshed because saving under a new path can change the document's title.
    UpdateFrameTitles();
    if (DocManager* manager = GetDocManager())
        manager->AddToRecentFileList(target);
    return true;
}

bool OpenDocument::ShowsUntakenChanges() const {
    return std::any_of(m_frames.begin(), m_frames.end(), [](const DocFrame* frame) {
        return frame->ActiveView() != nullptr && frame->ActiveView()->ShowsUntakenChanges();
    });
}

// Only the last open frame needs the save question; while another frame stays open, the document
// stays open too.
bool OpenDocument::CanCloseFrame(DocFrame* frame) {
    for (DocFrame* other : m_frames) {
        if (other != frame)
            return true;
    }
    return SaveModified();
}

void OpenDocument::OnCloseDocument() {
    // m_closing stops re-entry. CloseForDocument can lead back to FrameClosed, which returns early
    // while m_closing is set instead of calling OnCloseDocument again.
    if (m_closing)
        return;
    m_closing = true;
    // The loop works on a copy because FrameClosed erases entries from m_frames while it runs.
    const std::vector<DocFrame*> frames = m_frames;
    for (DocFrame* frame : frames)
        frame->CloseForDocument();
    m_frames.clear();
    m_retired = true;
    // Deletes the document now when no frame window is left, else when the last one goes.
    if (m_template)
        m_template->RetireDocument(this, m_frameObjects.empty());
}

void OpenDocument::AddFrame(DocFrame* frame) {
    frame->AttachDocument(this);
    m_frames.push_back(frame);
    m_frameObjects.push_back(frame);
    OnFrameAdded(frame);
    UpdateFrameTitles();
}

void OpenDocument::FrameClosed(DocFrame* frame) {
    // An unknown or already closed frame is ignored, so FrameDestroyed may call this after the
    // frame was closed.
    const auto it = std::find(m_frames.begin(), m_frames.end(), frame);
    if (it == m_frames.end())
        return;
    m_frames.erase(it);
    OnFrameRemoved(frame);
    if (m_closing)
        return;
    // Closing the last open frame closes the document.
    if (m_frames.empty())
        OnCloseDocument();
    else
        UpdateFrameTitles();
}

void OpenDocument::FrameDestroyed(DocFrame* frame) {
    FrameClosed(frame);
    m_frameObjects.erase(std::remove(m_frameObjects.begin(), m_frameObjects.end(), frame),
                         m_frameObjects.end());
    // Finishes a retirement that OnCloseDocument left pending while frame objects still existed.
    if (m_retired && m_frameObjects.empty() && m_template)
        m_template->RetireDocument(this, true);
}

void OpenDocument::OnFileClose() {
    // Cancel, or a failed save, keeps the document and its frames open.
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void OpenDocument::OnFileSave() {
    DoFileSave();
}

void OpenDocument::OnFileSaveAs() {
    DoSave({});
}

} // namespace ui
