/*
 * Holds fixed prompts as pairs of English and Vietnamese text, from which Call::localized() can
 * pick one by the caller's language. The order of the problems is part of their meaning: position
 * 2 is "Sound or pictures", so a new entry belongs at the end. Their number is written out as 5,
 * and removing a text without lowering it would leave a last entry of null pointers.
 */
#pragma once

#include "server/call/Refusal.h"

#include <array>

/// What the server tells parents through the app's prompts.
namespace server::texts {

/// The review popup's categories. A review names one by its position, counted from 1.
inline constexpr std::array<Text, 5> problems{{
    {"The lessons", "Nội dung bài học"},
    {"Sound or pictures", "Âm thanh hoặc hình ảnh"},
    {"My account", "Tài khoản"},
    {"Something does not work", "Ứng dụng bị lỗi"},
    {"Something else", "Vấn đề khác"},
}};

inline constexpr Text reminderTitle{"Add your e-mail, so that you can always get back into your account.",
                                    "Hãy thêm e-mail để luôn có thể lấy lại tài khoản."};
inline constexpr Text userInfoTitle{"Tell us how to reach you", "Thông tin liên hệ của ba mẹ"};

inline constexpr Text ebookButton{"Open the booklet", "Mở sách"};

/// The app puts the link in place of "###".
inline constexpr Text ebookOffer{"Thank you! Here are six math games to play at home: ###",
                                 "Cảm ơn ba mẹ! Tặng ba mẹ sáu trò chơi toán học để chơi cùng bé tại nhà: ###"};

// Raw literals keep each line break and space, so indenting these lines to match the code would
// show in the booklet. Quotes need no escape, but a closing bracket directly followed by a quote
// would end the literal early. Both languages list the same six games in the same order, and
// ebookOffer promises six, so a change to the number touches all of these texts.
inline constexpr Text ebook{
    R"(Six math games to play at home

1. Lay the table. How many people will eat? Let your child fetch one spoon for each.
2. Hidden beans. Count five beans together, then hide some under a cup. How many are hiding?
3. Shape hunt. Who is first to find three circles in the room? Now three rectangles.
4. Sock line. Sort the washing into pairs, line them up from short to long, and count them by twos.
5. Clap, clap, stamp. Start a pattern and let your child go on with it. Then swap.
6. Make ten. Hold up some fingers. Your child holds up as many as it takes to make ten.

Five minutes are plenty. Ask "How did you know?", and stop while it is still fun.)",
    R"(Sáu trò chơi toán học tại nhà

1. Dọn bàn ăn. Có mấy người ăn cơm? Hãy để bé lấy cho mỗi người một cái thìa.
2. Giấu hạt đậu. Cùng đếm năm hạt đậu rồi giấu vài hạt dưới cái cốc. Có mấy hạt đang trốn?
3. Săn hình. Ai tìm được ba hình tròn trong phòng trước? Rồi đến ba hình chữ nhật.
4. Xếp tất. Ghép tất thành đôi, xếp từ ngắn đến dài rồi đếm cách hai.
5. Vỗ, vỗ, giậm. Ba mẹ bắt đầu một quy luật và để bé làm tiếp. Sau đó đổi vai.
6. Cho đủ mười. Ba mẹ giơ vài ngón tay. Bé giơ thêm cho đủ mười ngón.

Năm phút là đủ. Hãy hỏi "Sao con biết?" và dừng lại khi bé vẫn còn thích.)"};

}  // namespace server::texts
