#pragma once
// Shows a control's status help (StatusHelpText) when the pointer enters it
// or it gets the focus.

#include <QObject>
#include <functional>
#include <string>

class QWidget;

namespace velquin::formsmith {

class StatusHelpFilter : public QObject {
  Q_OBJECT
 public:
  using ShowText = std::function<void(const std::string& text)>;
  StatusHelpFilter(ShowText show, QObject* parent);

  // helpName stands for the control's objectName when given (the line edit
  // inside the data source box answers as "cDBName").
  void watch(QWidget* control, const char* helpName = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ShowText show_;
};

}  // namespace velquin::formsmith
