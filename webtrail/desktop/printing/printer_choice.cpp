/*
 * Picks the printer for a print-out and opens a PrintJob on it. startJob takes the printer held in
 * chosen_, else the default printer, and when neither opens it offers a PDF file instead. The
 * setup dialog and the choose methods set chosen_, and clearChoice returns to the default.
 * Failures are told to the user on the way, so a caller that gets a null job just stops.
 * FinishPrintJob ends a job and tells of a failure at that point.
 */
#include "webtrail/desktop/printing/printer_choice.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <cerrno>

#include "platform/error_codes.h"
#include "platform/path_parts.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_user_interaction.h"

namespace velquin::webtrail {
namespace {

// The name is empty when the system has no default printer, which the callers test for.
QString SystemDefaultPrinter() { return QPrinterInfo::defaultPrinter().printerName(); }

std::string AskForPdfFile(QWidget* parent, const std::string& suggestedPath) {
  QFileDialog dialog(parent, "Print to PDF File", ToQString(suggestedPath),
                     "PDF Files (*.pdf);;All Files (*)");
  dialog.setObjectName("dlgPdfFile");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension is a PDF file all the same.
  dialog.setDefaultSuffix("pdf");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return FromQString(dialog.selectedFiles().front());
}

// documentName's PDF file in folder (ending with "/"), or in the home
// folder when folder is no folder (none yet, or gone).
std::string SuggestedPdfPath(const std::string& folder, const std::string& documentName) {
  // Slashes and control characters become "_", so "a/b" is offered as "a_b.pdf" and not as a file
  // b in a folder a. The cast keeps UTF-8 bytes, negative where char is signed, from counting as
  // control characters.
  std::string name;
  for (char c : documentName) name += (c == '/' || static_cast<unsigned char>(c) < 32) ? '_' : c;
  if (name.empty()) name = "Webtrail";
  const bool there = !folder.empty() && QFileInfo(ToQString(folder)).isDir();
  return (there ? folder : FromQString(QDir::homePath()) + "/") + name + ".pdf";
}

void TellError(UserInteraction& ui, int code) {
  ui.showMessage(std::to_string(code) + ": " + ErrorCodeText(code), kPrintTitle,
                 MessageIcon::Exclamation, MessageButtons::Ok);
}

bool PrintsToFile(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// Opens (and so creates) the file the way the PDF writer will, to learn why
// it cannot be written; 0 when it can.
int FileErrorCode(const std::string& path) {
  // Without O_TRUNC an existing file keeps its content during this check.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return ErrorCodeForPath(errno, path);
  ::close(fd);
  return 0;
}

}  // namespace

std::string NoDefaultPrinterMessage() {
  return std::string("No default printer") + "\n\n" +
         "Use Print Manager to install and select a default printer ";
}

// An empty function stands for the real thing: the system's default printer, or the file dialog.
PrinterChoice::PrinterChoice(DefaultPrinterLookup defaultPrinter, PdfFileQuestion pdfFileQuestion)
    : defaultPrinter_(defaultPrinter ? std::move(defaultPrinter) : SystemDefaultPrinter),
      pdfFileQuestion_(pdfFileQuestion ? std::move(pdfFileQuestion) : AskForPdfFile) {}

PrinterChoice::~PrinterChoice() = default;

void PrinterChoice::runSetupDialog() {
  std::shared_ptr<QPrinter> candidate = chosen_;
  if (!candidate) {
    candidate = std::make_shared<QPrinter>(QPrinter::HighResolution);
    const QString name = defaultPrinter_();
    if (!name.isEmpty()) candidate->setPrinterName(name);
  }
  QPrintDialog dialog(candidate.get(), parent_);
  dialog.setObjectName("dlgPrinterSetup");
  dialog.setWindowTitle("Printer Setup");
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  // Selection, page range and current page are turned off because a PrintJob never reads them.
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  // It only chooses; nothing is printed on OK.
  for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText("&OK");
  // On Cancel a newly made candidate is dropped, so chosen_ stays empty and later jobs go on
  // following the default printer.
  if (dialog.exec() == QDialog::Accepted) chosen_ = candidate;
}

void PrinterChoice::choosePdfFile(const std::string& path) {
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  // The format is set explicitly, so a path that does not end in ".pdf" is written as PDF too.
  // Whether the file can be written is found out only when a job starts.
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(ToQString(path));
  chosen_ = std::move(printer);
}

void PrinterChoice::choosePrinter(const QString& name) {
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setPrinterName(name);
  chosen_ = std::move(printer);
}

void PrinterChoice::clearChoice() { chosen_.reset(); }

std::string PrinterChoice::chosenPdfFile() const {
  // Empty both when nothing is chosen and when the choice is a real printer.
  return chosen_ && PrintsToFile(*chosen_) ? FromQString(chosen_->outputFileName()) : std::string();
}

std::unique_ptr<PrintJob> PrinterChoice::startJob(UserInteraction& ui,
                                                  const std::string& documentName) {
  std::shared_ptr<QPrinter> printer = chosen_;
  if (!printer) {
    // The default is looked up for each job and not kept in chosen_, so a change of the system's
    // default takes effect at the next print-out.
    const QString name = defaultPrinter_();
    if (!name.isEmpty()) {
      printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
      printer->setPrinterName(name);
    }
  }
  if (printer) {
    printer->setDocName(ToQString(documentName));
    // A chosen file that cannot be written ends here with its own error message; the PDF offer
    // below is not made for it.
    if (PrintsToFile(*printer)) return openOrTell(printer, ui);
    auto job = std::make_unique<PrintJob>(printer);
    // A printer that does not open falls through to the same message and PDF offer as having no
    // printer.
    if (job->isOpen()) return job;
  }
  ui.showMessage(NoDefaultPrinterMessage(), kPrintTitle, MessageIcon::Exclamation,
                 MessageButtons::Ok);
  return offerPdfFile(ui, documentName);
}

std::unique_ptr<PrintJob> PrinterChoice::openOrTell(std::shared_ptr<QPrinter> printer,
                                                    UserInteraction& ui) {
  // Checked before the job is opened, because PrintJob tells only that it could not start, not
  // why. If the file passes but the job still does not open, the general file access code is told.
  if (int code = FileErrorCode(FromQString(printer->outputFileName()))) {
    TellError(ui, code);
    return nullptr;
  }
  auto job = std::make_unique<PrintJob>(std::move(printer));
  if (job->isOpen()) return job;
  TellError(ui, kErrPathFileAccess);
  return nullptr;
}

std::unique_ptr<PrintJob> PrinterChoice::offerPdfFile(UserInteraction& ui,
                                                      const std::string& documentName) {
  if (!ui.ask(kPrintToPdfQuestion, kPrintTitle)) return nullptr;
  // Over the window whose messages the question stood over.
  const std::string path =
      pdfFileQuestion_(MessageOwner(parent_), SuggestedPdfPath(lastPdfFolder_, documentName));
  // Leaving on an empty path, a cancelled dialog, comes before lastPdfFolder_ is set, so the
  // remembered folder survives a cancel.
  if (path.empty()) return nullptr;
  // The next print-out is offered beside this one.
  lastPdfFolder_ = DirectoryPart(path);
  // This printer serves one job and is not put in chosen_, so the next job looks for a printer
  // again and asks again if there is none.
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(ToQString(path));
  printer->setDocName(ToQString(documentName));
  return openOrTell(std::move(printer), ui);
}

bool FinishPrintJob(PrintJob& job, UserInteraction& ui) {
  // Call this once for a job: finish() returns false for one that has already ended, and an error
  // would be shown.
  if (job.finish()) return true;
  TellError(ui, kErrDeviceIO);
  return false;
}

bool PrintTextLines(PrinterChoice& printers, const std::vector<std::string>& lines,
                    UserInteraction& ui, const std::string& documentName) {
  std::unique_ptr<PrintJob> job = printers.startJob(ui, documentName);
  // No message is needed here, since startJob has told the user or the user has declined.
  if (!job) return false;
  // An empty string still takes up a line, and a long one wraps at the page width.
  for (const std::string& line : lines) job->printWrappedLine(line);
  return FinishPrintJob(*job, ui);
}

}  // namespace velquin::webtrail
