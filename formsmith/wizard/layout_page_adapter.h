#pragma once
// The layout board in the wizard's Layout page: a LayoutPageWidget fills the
// page (its Help and Exit buttons at the right end of the tool strip) and
// answers the wizard's layout calls.
//
// The page owns LayoutBuilt, LayoutControlsLoaded, NumFields and
// SavedFilePath. The wizard's state carries them only as the page last
// reported them: they are copied from the page after every page operation
// (the layout set-up, a drag, a restore, a save, a removal, every tab
// change). The wizard's own writes only ever clear them (the Fields tab
// clears LayoutBuilt, leaving the layout removes the boxes); such a clear is
// handed to the page before the next copy. FormChanged lives in the wizard
// alone; a save clears it.

#include <QObject>
#include <QPointer>

#include "formsmith/layout/layout_page_widget.h"
#include "formsmith/wizard/layout_page_hooks.h"
#include "platform/user_interaction.h"

namespace velquin::formsmith {

class WizardWindow;

class LayoutPageAdapter : public QObject, public LayoutPageHooks {
  Q_OBJECT
 public:
  // Fills wizard's Layout page and becomes its hooks; the window owns it.
  LayoutPageAdapter(WizardWindow& wizard, UserInteraction& ui);

  LayoutPageWidget* page() const { return page_; }

  bool initLayoutTab(WizardState& state) override;
  void removeLayoutControls() override;
  void clearCustomTexts() override;
  void repaintBoard() override;

 private:
  // The page's status texts go to the wizard's status line; the rest to ui.
  class StatusToWizard : public UserInteraction {
   public:
    StatusToWizard(WizardWindow& wizard, UserInteraction& ui) : wizard_(wizard), ui_(ui) {}
    void setStatus(const std::string& text) override;
    void yield() override { ui_.yield(); }
    Answer showMessage(const std::string& text, const std::string& title, MessageIcon icon,
                       MessageButtons buttons, int defaultButton) override {
      return ui_.showMessage(text, title, icon, buttons, defaultButton);
    }
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override {
      return ui_.inputBox(prompt, title, defaultText);
    }
    void beep() override { ui_.beep(); }

   private:
    WizardWindow& wizard_;
    UserInteraction& ui_;
  };

  void takeWizardClears();
  void copyPageState();
  // The page's Help and Exit buttons go to the right end of the tool strip.
  void putPageButtonsOnTheStrip();

  WizardWindow& wizard_;
  StatusToWizard ui_;
  QPointer<LayoutPageWidget> page_;
  bool settingUp_ = false;
};

}  // namespace velquin::formsmith
