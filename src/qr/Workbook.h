#pragma once

#include <string>

namespace qr {

/// Hands the workbook's address to the browser. Where none opens, or the address is the app's own server's, which
/// is gone once the app closes, the workbook is saved into the user's folder for downloads as `fileName`, and an
/// alert says where, or that it could not be.
void getWorkbook(const std::string& url, const std::string& fileName);

}  // namespace qr
