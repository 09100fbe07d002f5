#pragma once
// The form's description in "wizard.ini", which the database gateway reads
// when the form is posted: one section per form, named after the document's
// file name.

#include <memory>
#include <string>

#include "formsmith/writers/form_spec.h"

namespace velquin {
class ProfileBatch;
}  // namespace velquin

namespace velquin::formsmith {

constexpr const char* kDescriptionFileName = "wizard.ini";
// The file holds a password: a new one is readable by owner and group only.
constexpr unsigned kDescriptionFileMode = 0640;

// Whether the description was written and, when not, what the user is told.
struct DescriptionOutcome {
  bool written = true;
  std::string message;
  explicit operator bool() const { return written; }
};

// The keys of the form's section, written in their order into a copy of the
// file and put into the file as one replacement by Commit(). Nothing is
// written without an open connection (written then). A name that the file
// cannot hold (a line break or NUL in any text, "]" in the file name) would
// add keys or sections of its own: then the description is refused before
// anything is written, and the message names the name (never the password).
// Keys of fields beyond the current count are left as they were.
class DescriptionUpdate {
 public:
  DescriptionUpdate(const FormSpec& spec, const std::string& fileName,
                    const std::string& descriptionPath);
  ~DescriptionUpdate();
  DescriptionUpdate(const DescriptionUpdate&) = delete;
  DescriptionUpdate& operator=(const DescriptionUpdate&) = delete;

  // Refused, or ready for Commit().
  const DescriptionOutcome& Prepared() const { return prepared_; }
  DescriptionOutcome Commit();

 private:
  DescriptionOutcome prepared_;
  std::string failure_;
  std::unique_ptr<ProfileBatch> batch_;  // none without a connection
};

// A DescriptionUpdate committed at once.
DescriptionOutcome WriteFormDescription(const FormSpec& spec, const std::string& fileName,
                                        const std::string& descriptionPath);

}  // namespace velquin::formsmith
