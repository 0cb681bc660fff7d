/*
 * Names the errors that a handler can answer with, each a code with a message in English and
 * Vietnamese. A handler throws one of the constants, which copies it; the copy points to the same
 * string literals, so its message stays valid. Several constants share a code, such as 400 or 403,
 * and then only the message tells them apart.
 */
#pragma once

#include "server/call/Json.h"

namespace server {

/// A text for parents, in both of the app's languages.
struct Text {
    // Both fields are plain pointers set by position, so swapped languages would still compile.
    // They do not own their text: give them literals, or text that outlives every copy.
    const char* en;
    const char* vi;
};

/// Thrown by a handler to answer with an error envelope. What the handler has written until then is kept.
struct Refusal {
    int code;
    Text message;
    // The constants below leave this out, which makes it an empty object, "{}".
    Json data;
};

namespace refusal {

// The sign-in views route on these three.
inline const Refusal codeSent{302, {"We have sent you a code.", "Chúng tôi đã gửi mã cho bạn."}};
// registerOrLogin() gives this when a new contact is confirmed but no password came with the call;
// before the confirmation its answer is codeSent.
inline const Refusal choosePassword{306, {"Please choose a password.", "Vui lòng chọn mật khẩu."}};
// registerOrLogin() gives this when the contact already has an account and the call brings no
// password.
inline const Refusal enterPassword{307, {"Please enter your password.", "Vui lòng nhập mật khẩu."}};
/// The screens that change a contact ask for the code that this names, and send again.
inline const Refusal confirmAccount{
    308,
    {"Please first confirm that this account is yours.", "Vui lòng xác nhận trước rằng tài khoản này là của bạn."}};

inline const Refusal phoneTaken{316,
                                {"This phone number already has an account.", "Số điện thoại này đã có tài khoản."}};

inline const Refusal badRequest{400, {"The request is not valid.", "Yêu cầu không hợp lệ."}};
// accountsToSignIn() recognises this refusal by the address of its English text, since the code
// 400 is shared. Another refusal with the same wording could be taken for it, as equal literals
// may be merged.
inline const Refusal badPhone{400,
                              {"This phone number is not valid: check its digits and its country's dialling code.",
                               "Số điện thoại không hợp lệ: hãy kiểm tra các chữ số và mã quốc gia của số."}};
inline const Refusal badEmail{400, {"This e-mail address is not valid.", "Địa chỉ e-mail không hợp lệ."}};
inline const Refusal shortPassword{400,
                                   {"The password needs at least 4 characters.", "Mật khẩu cần có ít nhất 4 ký tự."}};

/// The app signs out on this code, so nothing but a bad token may give it.
inline const Refusal badToken{401, {"Please sign in again.", "Vui lòng đăng nhập lại."}};

// login() answers with this both when its list of accounts is empty and when no password matches,
// so the answer does not tell which it was.
inline const Refusal wrongCredentials{
    403, {"The account or the password is not right.", "Tài khoản hoặc mật khẩu không đúng."}};
inline const Refusal wrongPassword{403, {"The password is not right.", "Mật khẩu không đúng."}};
inline const Refusal wrongCode{403, {"The code is not right, or it has expired.", "Mã không đúng hoặc đã hết hạn."}};
inline const Refusal proofNeeded{403,
                                 {"Please confirm with a code sent to this account's own phone or e-mail.",
                                  "Vui lòng xác nhận bằng mã gửi đến điện thoại hoặc e-mail của tài khoản này."}};
inline const Refusal tooManyProfiles{
    403, {"This account has no room for another child.", "Tài khoản này không thể thêm hồ sơ nữa."}};

inline const Refusal notFound{404, {"This could not be found.", "Không tìm thấy nội dung này."}};
inline const Refusal noAccount{
    404, {"No account has this phone number or e-mail.", "Không có tài khoản nào dùng số điện thoại hoặc e-mail này."}};

// The code differs from that of phoneTaken, 409 against 316, so one cannot stand in for the other.
inline const Refusal emailTaken{409, {"This e-mail address already has an account.", "E-mail này đã có tài khoản."}};
inline const Refusal profileExists{409, {"This child already has a profile.", "Bé đã có hồ sơ."}};
// linkAccounts() gives this for a token that opens no account as well as for one that opens a
// different account.
inline const Refusal cannotLink{409, {"These accounts cannot be joined.", "Không thể liên kết hai tài khoản này."}};

inline const Refusal tooManyCodes{429,
                                  {"Too many codes were asked for. Please try again in an hour.",
                                   "Bạn đã yêu cầu quá nhiều mã. Vui lòng thử lại sau một giờ."}};
inline const Refusal codesHeld{429,
                               {"Too many wrong codes were entered for this account. Please try again later.",
                                "Đã có quá nhiều mã sai được nhập cho tài khoản này. Vui lòng thử lại sau."}};

inline const Refusal contactCodesBounded{
    429,
    {"Too many codes were sent to this phone number or e-mail. Please try again later.",
     "Đã gửi quá nhiều mã đến số điện thoại hoặc e-mail này. Vui lòng thử lại sau."}};
inline const Refusal tooManyMails{429,
                                  {"The booklet was sent too often today. Please try again tomorrow.",
                                   "Sách đã được gửi quá nhiều lần hôm nay. Vui lòng thử lại vào ngày mai."}};

inline const Refusal serverFault{500, {"Something went wrong. Please try again.", "Đã có lỗi. Vui lòng thử lại."}};
// A sign-in without a type ends here too: number() gives 0, which is neither Email (2) nor Phone
// (3).
inline const Refusal signInNotOffered{501,
                                      {"Please sign in with your phone number or e-mail and your password.",
                                       "Vui lòng đăng nhập bằng số điện thoại hoặc e-mail và mật khẩu."}};

}  // namespace refusal
}  // namespace server
