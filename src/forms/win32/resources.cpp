/*
 * Registers the window classes for forms and for containers, picks a fallback face from the
 * system's message font, and caches fonts per name, height and boldness, installed-face answers,
 * and solid brushes per colour; destruction deletes the cached GDI objects and then unregisters
 * both classes.
 */
#include "forms/win32/resources.h"

#include "forms/win32/wide_text.h"

namespace forms::win32 {
namespace {

// Any match is enough: setting the flag and returning 0 ends the enumeration at the first face
// found.
int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

}  // namespace

Resources::Resources(HINSTANCE instance) : instance_(instance) {
  WNDCLASSEXW form{};
  form.cbSize = sizeof(form);
  form.lpfnWndProc = FormWindowProc;
  form.hInstance = instance;
  form.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));         // the program's icon, if any
  form.lpszClassName = kFormClass;
  RegisterClassExW(&form);
  WNDCLASSEXW container{};
  container.cbSize = sizeof(container);
  container.lpfnWndProc = ContainerWindowProc;
  container.hInstance = instance;
  container.hCursor = form.hCursor;
  container.lpszClassName = kContainerClass;
  RegisterClassExW(&container);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  // If the call fails the face stays empty and the next line supplies one.
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
    dialog_face_ = metrics.lfMessageFont.lfFaceName;
  if (dialog_face_.empty()) dialog_face_ = L"Tahoma";
}

// UnregisterClassW fails while windows of a class still exist, so the classes go last.
Resources::~Resources() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
  for (auto& [key, brush] : brushes_) DeleteObject(brush);
  UnregisterClassW(kContainerClass, instance_);
  UnregisterClassW(kFormClass, instance_);
}

bool Resources::FaceInstalled(const std::wstring& face) {
  // Negative answers are cached too, so a missing face is enumerated only once.
  if (auto it = faces_.find(face); it != faces_.end()) return it->second;
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  // At most LF_FACESIZE - 1 characters are copied; the zeroed struct supplies the terminator, and
  // longer names are cut.
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, FaceFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return faces_[face] = found;
}

HFONT Resources::Font(const TFont& font) {
  // The key holds the requested name, so a substituted face is still found again under the name
  // asked for.
  const auto key = std::make_tuple(font.Name, font.Height, font.Bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  std::wstring face = Wide(font.Name);
  if (face.empty() || !FaceInstalled(face)) face = dialog_face_;
  LOGFONTW spec{};
  // A negative height asks for the character height rather than the cell; Height 8 gives -8,
  // Height 0 or below gives -11.
  spec.lfHeight = -(font.Height > 0 ? font.Height : 11);
  spec.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
  spec.lfCharSet = EASTEUROPE_CHARSET;
  spec.lfQuality = DEFAULT_QUALITY;
  face.copy(spec.lfFaceName, LF_FACESIZE - 1);
  HFONT made = CreateFontIndirectW(&spec);
  // A font that could not be made is stored as null and returned as null afterwards.
  fonts_[key] = made;
  return made;
}

HBRUSH Resources::SolidBrush(TColor color) {
  if (auto it = brushes_.find(color); it != brushes_.end()) return it->second;
  // Each colour gets one brush for the life of the resources, converted through Ref.
  return brushes_[color] = CreateSolidBrush(Ref(color));
}

}  // namespace forms::win32
