/*
 * Shows a bitmap by giving a QLabel a pixmap converted from it; size and presence are read back
 * from the label, so only the count of settings is kept here.
 */
#include <QLabel>
#include <QPixmap>

#include "platform/Controls.h"
#include "platform/DialogInternals.h"
#include "platform/QtDrawing.h"

namespace platform {

PictureControl::PictureControl(int id, std::unique_ptr<Impl> impl) : Control(id, std::move(impl)) {}

void PictureControl::SetBitmap(const Bitmap& bitmap) {
  auto* label = qobject_cast<QLabel*>(WidgetOf(*this));
  if (!label) return;
  if (bitmap.IsNull()) {
    label->setPixmap(QPixmap());
    // Clearing returns before the count, so an empty bitmap is not counted.
    return;
  }
  label->setPixmap(QPixmap::fromImage(bitmap.Internals()->image));
  ++bitmapSetCount_;
}

void PictureControl::ClearBitmap() {
  if (auto* label = qobject_cast<QLabel*>(WidgetOf(*this))) label->setPixmap(QPixmap());
}

// A missing label or an empty pixmap has width 0.
bool PictureControl::HasBitmap() const { return BitmapWidth() > 0; }

int PictureControl::BitmapWidth() const {
  auto* label = qobject_cast<QLabel*>(WidgetOf(*this));
  return label ? label->pixmap().width() : 0;
}

int PictureControl::BitmapHeight() const {
  auto* label = qobject_cast<QLabel*>(WidgetOf(*this));
  return label ? label->pixmap().height() : 0;
}

}  // namespace platform
