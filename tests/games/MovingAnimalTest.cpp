// The walkers of the penguin chase, on their own.
#include <gmock/gmock.h>

#include <numbers>

#include "core/Resources.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "games/catching/penguin/MovingAnimal.h"

using namespace engine;
using Direction = MovingAnimal::MoveDirection;

namespace {

// Walking animals are checked first as plain calculation, with angles mapped to walking
// directions, and then on a running stage. There the fixture places animals at a given point and
// speed, the tests give them destinations, and the driver advances time until the arrival
// callbacks have run. The last test reads the places a big foot hands to its penguins at once,
// without letting any time pass.
constexpr float pi = std::numbers::pi_v<float>;

class Walkers : public testing::Test {
protected:
    Walkers() {
        core::setUpResources();
        stage = driver.show(make<Node>());
    }

    template <class T>
    T* add(Vec2 at, float speed) {
        auto* animal = stage->add<T>("gaf/chasepenguintoigloo/Penguin.gaf");
        animal->setPosition(at);
        animal->setDesiredSpeed(speed);
        return animal;
    }

    Driver driver;
    Node* stage;
};

// The rows pin which side owns each border. Exactly -3π/4 is still Left and just above it DownLeft
// begins; -π/2 belongs to DownLeft and π/2 to Right, and 0.01 more tips each into the next
// direction.
TEST(MovingAnimal, TheWayOfAWalkFollowsItsAngle) {
    const std::vector<std::pair<float, Direction>> cases{
        {-pi / 2, Direction::DownLeft},
        {-3 * pi / 4 + 0.01f, Direction::DownLeft},
        {-pi / 4, Direction::DownRight},
        {-pi / 2 + 0.01f, Direction::DownRight},
        {0, Direction::Right},
        {pi / 2, Direction::Right},
        {pi / 2 + 0.01f, Direction::Left},
        {pi, Direction::Left},
        {-3 * pi / 4, Direction::Left},
    };
    for (const auto& [angle, direction] : cases) EXPECT_EQ(MovingAnimal::directionOf(angle), direction) << angle;
}

TEST_F(Walkers, AWalkLandsOnItsDestinationCallsBackOnceAndStopsOnTheNextFrame) {
    Penguin* penguin = add<Penguin>({100, 100}, 1800);
    int arrivals = 0;
    // The walk is 200.5 long. The end, 300.5, is exact in a float, so the position can be compared
    // without a tolerance and a stop merely near the point would fail.
    penguin->setDestinationPoint({100.5f + 200, 100}, [&] { ++arrivals; });
    EXPECT_EQ(penguin->getMoveDirection(), Direction::Right);
    ASSERT_TRUE(driver.waitUntil([&] { return arrivals > 0; }, 5));
    EXPECT_EQ(penguin->getPosition(), Vec2(300.5f, 100));
    // Arrival alone does not change the direction; the stop shows only after further steps, which
    // must not call back a second time.
    EXPECT_NE(penguin->getMoveDirection(), Direction::Stopped);
    driver.step(2);
    EXPECT_EQ(penguin->getMoveDirection(), Direction::Stopped);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(Walkers, WithoutSpeedAnAnimalOnlyStopsAndAPenguinTakesTheNewCallbackAllTheSame) {
    MovingAnimal* animal = add<MovingAnimal>({100, 100}, 1800);
    Penguin* penguin = add<Penguin>({100, 100}, 1800);
    std::vector<std::string> arrivals;
    animal->setDestinationPoint({200, 100}, [&] { arrivals.push_back("animal"); });
    penguin->setDestinationPoint({200, 100}, [&] { arrivals.push_back("penguin"); });
    // The cast gives both elements one type, without which the braced list could not be deduced.
    for (MovingAnimal* each : {animal, static_cast<MovingAnimal*>(penguin)}) each->setDesiredSpeed(0);
    animal->setDestinationPoint({500, 500}, [&] { arrivals.push_back("animal again"); });
    penguin->setDestinationPoint({500, 500}, [&] { arrivals.push_back("penguin again"); });
    EXPECT_EQ(animal->getMoveDirection(), Direction::Stopped);
    EXPECT_EQ(penguin->getDestinationPoint(), Vec2(200, 100));
    for (MovingAnimal* each : {animal, static_cast<MovingAnimal*>(penguin)}) each->setDesiredSpeed(1800);
    ASSERT_TRUE(driver.waitUntil([&] { return arrivals.size() == 2; }, 2));
    // The plain animal dropped its second callback along with the second destination, while the
    // penguin kept its old destination but swapped the callback.
    EXPECT_THAT(arrivals, testing::UnorderedElementsAre("animal", "penguin again"));
}

TEST_F(Walkers, TheBigFootHoldsTenPenguinsTwoToADirectionAndMovesOnForAThird) {
    auto* foot = add<BigFoot>({500, 400}, 1800);
    std::vector<Penguin*> penguins;
    for (int i = 0; i < 11; ++i) {
        // All to the right of the big foot, in one tenth of the circle.
        penguins.push_back(add<Penguin>({600, 400.f + 5 * static_cast<float>(i)}, 1800));
        foot->attach(*penguins.back());
    }
    EXPECT_EQ(foot->getAttached().size(), 10u);
    EXPECT_FALSE(penguins.back()->isAttached());
    EXPECT_EQ(penguins.front()->getDesiredSpeed(), Penguin::heldSpeed);
    const Vec2 centre = foot->getPosition() + BigFoot::fanOffset;
    const auto at = [&](float angle, float distance) {
        return centre + Vec2{std::cos(angle), std::sin(angle)} * distance;
    };
    const auto near = [](Vec2 a, Vec2 b) { return a.distanceTo(b) < 0.01f; };
    // Two share angle 0, at 130 and 165. The third turns by -π/5, and the fourth turns once more
    // instead of standing behind the third.
    EXPECT_TRUE(near(penguins[0]->getDestinationPoint(), at(0, 130)));
    EXPECT_TRUE(near(penguins[1]->getDestinationPoint(), at(0, 165)));
    EXPECT_TRUE(near(penguins[2]->getDestinationPoint(), at(-pi / 5, 130)));
    EXPECT_TRUE(near(penguins[3]->getDestinationPoint(), at(-2 * pi / 5, 130)));

    // The fan moves with the big foot.
    foot->setPosition(foot->getPosition() + Vec2{50, 0});
    // The lambda still uses the centre taken before the move, so the shift of 50 is added by hand.
    EXPECT_TRUE(near(penguins[0]->getDestinationPoint(), at(0, 130) + Vec2{50, 0}));

    foot->detachAll();
    EXPECT_TRUE(foot->getAttached().empty());
    EXPECT_FALSE(penguins.front()->isAttached());
    EXPECT_EQ(penguins.front()->getDesiredSpeed(), Penguin::freeSpeed);
}

}  // namespace
