#pragma once

#include "quiz/content/widgets/clocks/ClockBase.h"

namespace engine {
class Text;
}

namespace math {

/// A dial with hands, on which one hour's number can be masked.
class AnalogClock final : public ClockBase {
public:
    static constexpr int styleCount = 3;
    /// The second hand comes and goes with the minute hand.
    enum class Hand { Hour, Minute };

    explicit AnalogClock(int style = anyStyle);

    void setClockSize(int side) override;
    void setTime(int hour, int minute) override;
    void setMissingTime() override;
    void showMissingTime() override;

    engine::Size getHandSize() const { return {0.07f * getWidth(), 0.7f * getWidth()}; }
    void hideHand(Hand hand);
    /// Fades the hand in.
    void showHand(Hand hand);
    /// Masks that hour's number, or the 12 when it is no hour of the dial.
    void setMissingNumber(int number);
    /// Uncovers the masked number.
    void showMissingNumber();

private:
    engine::Node* addPiece(const std::string& name, int z);
    std::vector<engine::Node*> nodesOf(Hand hand) const;

    engine::Node* _mask;
    /// Stays upright on the turned mask.
    engine::Text* _maskMark;
    engine::Node* _hourHand;
    engine::Node* _minuteHand;
    engine::Node* _secondHand;
};

}  // namespace math
