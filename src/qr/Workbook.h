#pragma once

#include <string_view>

namespace qr {

/// Who asks for the workbook, which sets what they are told where it cannot be saved: a child on the scan screen is
/// told to ask a grown-up, and a grown-up, past the grown-ups' sum, to try again later.
enum class Reader { child, grownUp };

/// Hands the address of the workbook at `path` on the files host, in the language of the screens, to the browser.
/// Where none opens, or the address is the app's own server's, which is gone once the app closes, the workbook is
/// saved into the user's folder for downloads as "zumbo-math-workbook-LANGUAGE.zip", and an alert says where, or that
/// it could not be.
void getWorkbook(std::string_view path, Reader reader);

}  // namespace qr
