#pragma once
// What the Win32 back-end owns besides its windows: the registration of its
// two window classes (forms, and the panels and group boxes that hold
// controls), the fonts and brushes it made, and the pictures. All of it goes
// with the back-end.
#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#include "forms/graphics.h"
#include "forms/win32/picture_book.h"

namespace forms::win32 {

inline constexpr const wchar_t* kFormClass = L"TivraForm";
inline constexpr const wchar_t* kContainerClass = L"TivraContainer";

// The window procedures of the two classes (form_window.cpp,
// views/container_views.cpp).
LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK ContainerWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

inline COLORREF Ref(TColor c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

class Resources {
 public:
  explicit Resources(HINSTANCE instance);
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  HINSTANCE Instance() const { return instance_; }
  // The model's font: its face at its pixel height, in the Central European
  // character set; "MS Sans Serif" where installed, else the system's dialog
  // font.
  HFONT Font(const TFont& font);
  HBRUSH SolidBrush(TColor color);
  PictureBook& Pictures() { return pictures_; }

 private:
  bool FaceInstalled(const std::wstring& face);

  HINSTANCE instance_;
  std::map<std::tuple<std::string, int, bool>, HFONT> fonts_;
  std::map<std::wstring, bool> faces_;
  std::map<TColor, HBRUSH> brushes_;
  PictureBook pictures_;
  std::wstring dialog_face_;
};

}  // namespace forms::win32
