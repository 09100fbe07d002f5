#pragma once
// Where Webtrail prints: the printer chosen with Printer Setup (a PDF file
// included), else the system's default printer. Every print of the program
// goes through one PrinterChoice, so a choice holds for all later prints.
// With no printer at all the user is told so and may print to a PDF file.

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/user_interaction.h"
#include "webtrail/desktop/printing/print_job.h"

class QPrinter;
class QWidget;

namespace velquin::webtrail {

// The title of the printer messages, for the tree and the snapshot alike.
inline constexpr const char* kPrintTitle = "Print Link Tree";

// "No default printer", two line feeds, "Use Print Manager to install and
// select a default printer ".
std::string NoDefaultPrinterMessage();
inline constexpr const char* kPrintToPdfQuestion = "Print to a PDF file instead?";

class PrinterChoice {
 public:
  // The default printer's name, empty when there is none.
  using DefaultPrinterLookup = std::function<QString()>;
  // Asks for the PDF file to print to, offering suggestedPath; empty when
  // the user cancels.
  using PdfFileQuestion =
      std::function<std::string(QWidget* parent, const std::string& suggestedPath)>;

  // Without arguments: the system's default printer (QPrinterInfo) and a
  // save-file dialog.
  explicit PrinterChoice(DefaultPrinterLookup defaultPrinter = {},
                         PdfFileQuestion pdfFileQuestion = {});
  ~PrinterChoice();

  void setParentWindow(QWidget* parent) { parent_ = parent; }

  // Printer Setup: the print dialog over the current choice. OK makes the
  // dialog's printer (or file) the choice; Cancel changes nothing.
  void runSetupDialog();
  // Chooses a PDF file (as the dialog's "print to file" does), or a printer.
  void choosePdfFile(const std::string& path);
  void choosePrinter(const QString& name);
  // Forgets the choice: the default printer again.
  void clearChoice();

  bool hasChoice() const { return chosen_ != nullptr; }
  // The chosen PDF file, empty when the choice is no file.
  std::string chosenPdfFile() const;

  // Opens a job for documentName on the choice, else on the default printer.
  // When no printer can be used, tells the user with NoDefaultPrinterMessage
  // and offers a PDF file for this one job, in the folder of the last one so
  // offered (at first in the home folder); a file that cannot be written is
  // told as "<code>: <text>". Null when nothing is to be printed.
  std::unique_ptr<PrintJob> startJob(UserInteraction& ui, const std::string& documentName);

 private:
  std::unique_ptr<PrintJob> openOrTell(std::shared_ptr<QPrinter> printer, UserInteraction& ui);
  std::unique_ptr<PrintJob> offerPdfFile(UserInteraction& ui, const std::string& documentName);

  DefaultPrinterLookup defaultPrinter_;
  PdfFileQuestion pdfFileQuestion_;
  std::shared_ptr<QPrinter> chosen_;
  QWidget* parent_ = nullptr;
  // Where the last PDF file offered for a job was put; "" before the first.
  std::string lastPdfFolder_;
};

// Ends job; a printer that fails at the end is told as "57: Device I/O
// error". False then.
bool FinishPrintJob(PrintJob& job, UserInteraction& ui);

// Prints lines of text on the printer choice, each from the left edge and
// carried on to the next printed line where it is wider than the page; pages
// break by themselves. False when nothing could be printed (the user has
// been told why).
bool PrintTextLines(PrinterChoice& printers, const std::vector<std::string>& lines,
                    UserInteraction& ui, const std::string& documentName);

}  // namespace velquin::webtrail
