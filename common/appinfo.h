#pragma once

// The caption of every message box.
inline constexpr char16_t AppTitle[] = u"Tamrik";
