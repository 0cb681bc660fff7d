#pragma once

#include <optional>
#include <vector>

#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/scene/foodrestaurant/FoodRestaurantInfo.h"
#include "quiz/content/Options.h"

class CustomerItem;
class FoodItem;

namespace engine {
class ImageView;
class Label;
}  // namespace engine

namespace commongames {
class SpeakerButton;
class TouchShield;
}  // namespace commongames

/// Animals come into a restaurant and order foods, which ride past on a belt. The child drags each customer's food to
/// it: it eats and earns a coin, and walks out or orders again; a wrong food is refused. When every customer has been
/// served, the restaurant celebrates.
class FoodRestaurant final : public TWGameBase {
public:
    explicit FoodRestaurant(const commongames::GameSetup& setup);

    void onEnter() override;
    /// The drag of a plate on the screen to a waiting customer who ordered it.
    std::optional<commongames::Move> nextMove() const override;

    /// The layout's refresh button has nothing to do: the belt keeps the plates coming by itself.
    void onRefresh() {}

    int getCoins() const { return _coins; }
    int getTotalCoins() const { return _totalCoins; }

private:
    struct Place {
        CustomerItem* customer = nullptr;
        engine::Vec2 position;
        /// Taken by a customer on the way, or closed.
        bool occupied = false;
        /// A plate let go over its customer is judged.
        bool ordering = true;
    };
    struct BeltPlace {
        FoodItem* plate = nullptr;
        engine::Vec2 position;
    };

    static FoodRestaurantInfo readInfo(const commongames::GameSetup& setup, const Json& entry);
    void buildScene();
    void buildCustomers();
    void buildPlates();
    FoodItem* addPlate(const FoodRestaurantInfo& info, int type, BeltPlace& place);
    void addCustomers(int count, bool relayout);
    bool walkIn(CustomerItem& customer, float delay);
    /// Shows the customer's order with the bubble's sounds, when it sits down and each time it orders again.
    void showOrderOf(CustomerItem& customer, engine::Callback shown = {});
    void walkOut(CustomerItem& customer);
    void onDrop(FoodItem& plate);
    void serve(FoodItem& plate, Place& place);
    void afterMeal(CustomerItem& customer, FoodItem& plate);
    void sendBack(FoodItem& plate);
    void earnCoin();
    void updateBelt(float seconds);
    void supplyPlates();
    void showGuide();
    void endGame();
    Place* placeOf(const FoodItem& plate);
    BeltPlace* beltPlaceOf(const FoodItem& plate);
    std::vector<FoodRestaurantInfo> waitingOrders() const;

    std::vector<FoodRestaurantInfo> _customerInfos;
    std::vector<FoodRestaurantInfo> _itemInfos;
    /// How many customers are inside at one time; the most is the number of places at the counter.
    kit::Range _onboard;
    bool _replaceCustomer;
    bool _showItemType;
    bool _showCustomerType;
    std::string _introAudio;
    commongames::Answers _answers;
    engine::Timer _beltRun{*this};
    engine::Timer _guide{*this};
    engine::Timer _supply{*this};

    bool _playing = false;
    bool _guiding = true;
    int _insideTarget = 0;
    std::size_t _nextCustomer = 0;
    int _insideCount = 0;
    int _coins = 0;
    int _totalCoins = 0;
    /// Held here until each has come in, in calling order.
    std::vector<engine::Ref<CustomerItem>> _customers;
    std::vector<Place> _places;
    std::vector<BeltPlace> _belt;
    std::vector<engine::ImageView*> _tiles;
    float _beltSpeed = 0;
    float _elapsed = 0;
    float _lastSlowDown = 0;
    int _boost = 0;

    Node* _root = nullptr;
    Node* _walkLayer = nullptr;
    Node* _customerLayer = nullptr;
    engine::Label* _coinLabel = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
};
