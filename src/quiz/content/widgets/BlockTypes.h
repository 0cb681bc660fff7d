// The modes of the quiz blocks.
#pragma once

namespace math::animation {

/// How a block enters and leaves. The four sides name where it comes from and goes to.
enum class ObjectShowType { scale, bottom, top, right, left, rotate, fade };

}  // namespace math::animation

namespace math::common {

enum class TouchPermission { none, tap, drag };

/// `pixel` takes a touch only on the drawn part of the picture.
enum class DetectedType { box = 0, pixel = 2 };

enum class MoveDirection { free, horizontal, vertical };

/// The look of an answer button. `gaf` is a sea animal that carries the caption.
enum class AnswerType { text, text_icon, done, gaf, square, icon };

/// The size class of an answer's animal: 200, 300 or 400 points wide.
enum class AnswerGAF { small, medium, large };

}  // namespace math::common

namespace math::group {

/// `frame`: framed cells; `queue`: plain cells; `custom`: free placement.
enum class GroupType { frame, queue, custom };

/// `grouped`: each new picture starts a row; `indexed`: each object sits in its own cell.
enum class GroupArrange { grouped, indexed };

enum class GroupAlign { normal, reverse, random };

/// An edge of a group's box.
enum class Edge { right, left, top, bottom };

}  // namespace math::group
