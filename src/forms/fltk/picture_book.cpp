/*
 * Caches pixmaps by name. Find makes each one from its XPM data on the first request, and the map
 * owns it, so the pointer stays valid as long as the book.
 */
#include "forms/fltk/picture_book.h"

#include <FL/Fl_Pixmap.H>

#include "forms/pictures/pictures.h"

namespace forms::fltk {

PictureBook::PictureBook() = default;
PictureBook::~PictureBook() = default;

Fl_Image* PictureBook::Find(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = made_.find(name);
  if (it != made_.end()) return it->second.get();
  const char* const* xpm = PictureXpm(name);
  // Unknown names are not remembered, so every lookup of one asks PictureXpm again.
  if (!xpm) return nullptr;
  return (made_[name] = std::make_unique<Fl_Pixmap>(xpm)).get();
}

}  // namespace forms::fltk
