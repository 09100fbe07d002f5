#pragma once
// What the wizard asks of the Layout page's board. Without a board the
// wizard keeps the layout flags itself.

#include "formsmith/wizard/wizard_state.h"

namespace velquin::formsmith {

class LayoutPageHooks {
 public:
  virtual ~LayoutPageHooks() = default;
  // The Layout tab became current: shows the headings and, unless
  // state.layoutBuilt, places every field box and the submit button and sets
  // NumFields, LayoutBuilt and LayoutControlsLoaded. True when it placed them.
  virtual bool initLayoutTab(WizardState& state) = 0;
  // Removes every field box (last to first) and the submit button.
  virtual void removeLayoutControls() = 0;
  // Empties the heading, sub-heading and instruction labels (top 0, and the
  // headings at left 0).
  virtual void clearCustomTexts() = 0;
  virtual void repaintBoard() = 0;
};

}  // namespace velquin::formsmith
