#pragma once
// One column of tree markers (imgBroken, imgLocRem or imgEditor): small
// pictures beside the tree rows that are shown, level with their rows.
// LinkTree says which rows get one; the column only draws them.

#include <QIcon>
#include <QWidget>
#include <vector>

namespace velquin::webtrail {

class LinkTreeMarkerColumn : public QWidget {
  Q_OBJECT

 public:
  struct Marker {
    int outlineRow = -1;
    int top = 0;  // in the column's coordinates
    QIcon picture;
  };

  LinkTreeMarkerColumn(const QString& objectName, const QString& accessibleName, QWidget* parent);

  // The markers to draw, each size x size pixels.
  void setMarkers(std::vector<Marker> markers, int size);
  const std::vector<Marker>& markers() const { return markers_; }
  int markerSize() const { return size_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<Marker> markers_;
  int size_ = 0;
};

}  // namespace velquin::webtrail
