/*
 * Runs a restaurant where customers order foods and the child drags matching plates to them from a
 * moving belt. The constructor reads the setup and builds the scene, the customers and the plates;
 * onEnter starts the belt, the intro, the guide and the supply of plates. A drop goes through
 * onDrop either to serve or back to the belt. After serve, afterMeal leads to another order or to
 * walkOut, and the last customer out brings the next wave or the end. Seats are kept in _places
 * and the belt in _belt, whose places move on with or without a plate.
 */
#include "games/scene/foodrestaurant/FoodRestaurant.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/framework/GameOptions.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/scene/foodrestaurant/CustomerItem.h"
#include "games/scene/foodrestaurant/FoodItem.h"
#include "quiz/content/model/Image.h"

using namespace engine;
using namespace commongames;
using foodrestaurant::assets;

namespace {

constexpr std::size_t beltLength = 10;
constexpr float beltY = 100;
constexpr float plateStep = 300;
constexpr float wrapStep = 350;
constexpr float wrapAt = -300;
/// The belt's tiles overlap so much, and three of them cover the widest window.
constexpr float tileOverlap = 49;
constexpr float customerHeight = 0.53f;
constexpr float walkSpeed = 375;
constexpr float servedY = 280;
constexpr float guideFirst = 8;
constexpr float guideEvery = 7;
constexpr float guideAgain = 0.5f;
/// The guide's carrying of a plate to its customer and back.
constexpr int guideTag = 3011;

}  // namespace

FoodRestaurantInfo FoodRestaurant::readInfo(const GameSetup& setup, const Json& entry) {
    const std::string id = entry.getRawString("", "image_id");
    const math::ImageRef image = findImage(setup.images, id);
    math::requireSetup(image != nullptr, fmt::format("there is no item \"{}\"", id));
    FoodRestaurantInfo info{DataAdapter(*image), 0, {}};
    // The phonic parts joined, such as "b", "oa" and "t" for "boat", take the place of the
    // picture's own text; without parts that text stays.
    std::string word;
    for (const std::string& part : image->getTextsPhonic("name_p")) word += part;
    if (!word.empty()) info.adapter.text = word;
    math::requireSetup(entry["repeat"].isInt(), fmt::format("the entry of \"{}\" has no \"repeat\"", id));
    info.repeat = entry.getInt(0, "repeat");
    // Entries without an id of their own are told apart by their pictures.
    info.key = entry["id"].isNull() ? "item:" + image->id : fmt::format("id:{}", kit::readInt(entry, 0, "id"));
    return info;
}

// A wave of no customers would leave the restaurant empty for ever.
FoodRestaurant::FoodRestaurant(const GameSetup& setup)
    : _onboard(kit::readRange(setup.config, {}, {"game_config", "number_customer_onboard"}, kit::oneOrMore)),
      _replaceCustomer(readTrueOnlyMode(setup.config, {"game_config", "replace_customer"})),
      _showItemType(readTrueOnlyMode(setup.config, {"game_config", "show_item_type"})),
      _showCustomerType(readTrueOnlyMode(setup.config, {"game_config", "show_customer_type"})),
      _introAudio(assets.sound("intro")),
      _answers(assets.sound("correct"), assets.sound("wrong")) {
    math::requireSetup(!setup.config.getChild({"game_config", "replace_customer"}).isNull(),
                       "\"replace_customer\" is missing");
    const Json intro = setup.config.getChild({"game_config", "intro"});
    if (!intro.isNull()) _introAudio = setup.needItem(intro.getRawString("")).audio;
    for (const Json& entry : needArray(setup.config.getChild({"data", "game"}), "list_customer")) {
        _customerInfos.push_back(readInfo(setup, entry));
    }
    for (const Json& entry : setup.config.getChild({"data", "game"}).getArray("list_item")) {
        _itemInfos.push_back(readInfo(setup, entry));
    }
    // buildCustomers passes over entries with a repeat below 1. With none left nobody would walk
    // in, and the game ends only when the last customer walks out.
    math::requireSetup(std::ranges::any_of(_customerInfos, [](const auto& info) { return info.repeat >= 1; }),
                       "no customer is to be served");
    setContentSize(visibleSize());
    // The order matters: the plates take their foods from the customers already built and are
    // added to the root layer that buildScene makes.
    buildScene();
    buildCustomers();
    buildPlates();
}

void FoodRestaurant::buildScene() {
    const Size window = visibleSize();
    coverScreen(*addPicture(*this, assets.picture("bg"), window.center()));
    _root = add<Node>();
    _root->setZ(1);
    // Customers stand behind the counter, and plates lie on it.
    _walkLayer = _root->add<Node>();
    _walkLayer->setZ(2);
    _customerLayer = _root->add<Node>();
    _customerLayer->setZ(3);
    ImageView* counter = addPicture(*_root, assets.picture("counter"), {window.width / 2, 0.37f * window.height}, 6);
    // The counter is widened to a broad window but not shrunk for a narrow one: at a window of
    // 1500 a counter 1000 wide is scaled by 1.5, at 800 it stays at 1.
    counter->setScale(std::max(1.f, window.width / counter->getWidth()));
    for (int i = 0; i < 3; ++i) {
        ImageView* tile = addPicture(*_root, assets.picture("conveyor"), {}, 10);
        tile->setAnchorPoint(anchor::left);
        tile->setPosition({i * (tile->getWidth() - tileOverlap), beltY - 20});
        tile->setName(fmt::format("conveyor{}", i + 1));
        _tiles.push_back(tile);
    }
    ImageView* coin = addPicture(*this, assets.picture("coin"), {window.width / 2 - 70, window.height - 62}, 20);
    coin->setName("img_coin");
    _coinLabel = addLabel(*this, "0/0", 56, {window.width / 2 + 30, window.height - 62}, 20);
    _coinLabel->setName("lbl_coin");
    _speaker = add<SpeakerButton>();
    _speaker->setZ(20);
    _speaker->setVoices({_introAudio});
}

void FoodRestaurant::buildCustomers() {
    // Drawn once and kept, because the total of coins below and the first wave in onEnter must
    // count the same customers.
    _insideTarget = randomInt(_onboard.minimum, _onboard.maximum);
    std::vector<FoodRestaurantInfo> orders;
    for (const FoodRestaurantInfo& info : _customerInfos) {
        if (info.repeat < 1) continue;
        // A repeat of 3 becomes three customers with one order each when customers are replaced,
        // and otherwise one customer who orders three times.
        const int copies = _replaceCustomer ? info.repeat : 1;
        for (int i = 0; i < copies; ++i) orders.push_back(info);
    }
    // One word longer than four bytes gives every customer's word the smaller size, so that all
    // bubbles look alike.
    const bool longWord = std::ranges::any_of(orders, [](const auto& info) { return info.adapter.text.size() > 4; });
    shuffleList(orders);
    for (std::size_t i = 0; i < orders.size(); ++i) {
        // From the fourth customer on the number lies outside 1 to 3, and the animal is drawn at
        // random.
        auto* customer = make<CustomerItem>(orders[i], _showCustomerType, static_cast<int>(i) + 1, longWord ? 60 : 80);
        customer->setName(fmt::format("customer_{}", i));
        _customers.push_back(customer);
    }
    // The first three are a cat, a dog and a sheep, in any order: drawn from the one source of chance, so that a seed
    // gives the same restaurant.
    std::span<Ref<CustomerItem>> firstThree(_customers.data(), std::min<std::size_t>(3, _customers.size()));
    shuffleList(firstThree);
    // Spreads the places evenly: with a maximum of 3 they stand at a quarter, a half and three
    // quarters of the width. The list must not grow after this, since customers walking in hold
    // references to its elements.
    for (int k = 1; k <= _onboard.maximum; ++k) {
        _places.push_back({nullptr,
                           {static_cast<float>(k) / static_cast<float>(_onboard.maximum + 1) * getWidth(),
                            customerHeight * getHeight()}});
    }
    // Each customer is served once when customers come and go; otherwise the first ones are served so often.
    const std::size_t first = std::min<std::size_t>(_insideTarget, _customers.size());
    _totalCoins = 0;
    // Without replacement only the first wave ever comes, in the order of this list, so its
    // repeats make up the total: repeats of 2 and 3 give 5 coins.
    for (std::size_t i = 0; i < (_replaceCustomer ? _customers.size() : first); ++i) {
        _totalCoins += _replaceCustomer ? 1 : _customers[i]->getInfo().repeat;
    }
}

FoodItem* FoodRestaurant::addPlate(const FoodRestaurantInfo& info, int type, BeltPlace& place) {
    auto* plate = make<FoodItem>(info, type);
    plate->setPosition(place.position);
    // The flag is needed beside the cancel: showGuide may already have queued a restart of its
    // timer, which the cancel does not reach, and the flag makes that later call return at once.
    plate->onPickUp = [this, plate] {
        _guiding = false;
        _guide.cancel();
        // A plate taken from the guide is the child's from then on, and no longer goes on to the customer and back.
        if (plate->hasAction(guideTag)) {
            plate->stopAction(guideTag);
            plate->setOffBelt(false);
        }
        playSound(assets.sound("dish_move"));
        playSound(assets.sound("drag"));
        plate->setZ(1000);
    };
    plate->onDrop = [this, plate] { onDrop(*plate); };
    _root->addChild(plate, 100);
    place.plate = plate;
    return plate;
}

void FoodRestaurant::buildPlates() {
    std::vector<std::pair<FoodRestaurantInfo, int>> plates;
    // Each of the first customers, up to the length of the belt, finds its food on the first
    // round.
    for (std::size_t i = 0; i < std::min(beltLength, _customers.size()); ++i) {
        plates.emplace_back(_customers[i]->getInfo(), 4);
    }
    shuffleList(plates);
    // The other foods fill the belt; without any, the orders do.
    std::vector<FoodRestaurantInfo> extra = _itemInfos.empty() ? _customerInfos : _itemInfos;
    for (std::size_t j = plates.size(); j < beltLength; ++j) {
        // The list starts over when it runs out and is shuffled after its first entry is used
        // again. It cannot be empty, as it falls back on the customers' entries, of which the
        // constructor demands at least one.
        const std::size_t index = j % extra.size();
        plates.emplace_back(extra[index], _showItemType || _itemInfos.empty() ? 0 : randomInt(1, 3));
        if (index == 0) shuffleList(extra);
    }
    for (std::size_t j = 0; j < plates.size(); ++j) {
        // The first plate starts 300 beyond the right edge and the tenth 3000 beyond it, so the
        // belt comes in empty. Adding a place may move the earlier ones in memory, which is why a
        // plate's callbacks look up its place instead of holding a reference to it.
        BeltPlace& place = _belt.emplace_back(BeltPlace{nullptr, {getWidth() + plateStep * (j + 1), beltY}});
        addPlate(plates[j].first, plates[j].second, place);
    }
}

void FoodRestaurant::onEnter() {
    TWGameBase::onEnter();
    _beltRun.everyStep([this](float seconds) { updateBelt(seconds); });
    _coinLabel->setText(fmt::format("{}/{}", _coins, _totalCoins));
    playMusic(assets.sound("msg"));
    addChild(make<LoopedSound>(assets.sound("bird")));
    speak({assets.sound("begin_slide")}, *this, [this] { addChild(make<LoopedSound>(assets.sound("slide"))); });

    // The customers come in and the belt runs while the intro is heard; the plates wait for its end.
    TouchShield* shield = TouchShield::addTo(*this);
    // Until the intro ends _playing is not set, so a drop would find no customer and the guide
    // returns without showing anything.
    speak({_introAudio}, *shield, [this, shield] {
        shield->removeFromParent();
        _playing = true;
        setWaitingForChild(true);
    });
    _guide.every({.interval = guideEvery, .firstAfter = guideFirst}, [this] { showGuide(); });
    addCustomers(_insideTarget, true);
    _supply.every(1, [this] { supplyPlates(); });
}

void FoodRestaurant::addCustomers(int count, bool relayout) {
    // Only the first wave is laid out. With 2 customers and 4 places, the first two go to a third
    // and two thirds of the width, and the others are marked occupied so that walkIn passes them
    // over, in later waves as well.
    if (relayout) {
        for (int k = 0; k < _onboard.maximum; ++k) {
            Place& place = _places[k];
            if (k < count) {
                place.position.x = static_cast<float>(k + 1) / static_cast<float>(count + 1) * getWidth();
                place.occupied = false;
            } else {
                place.occupied = true;
            }
        }
    }
    float delay = 0;
    for (int i = 0; i < count && _nextCustomer < _customers.size(); ++i) {
        // A customer who finds no free place is not counted and remains the next in line, so
        // nobody is skipped when a wave is larger than the number of free places.
        if (!walkIn(*_customers[_nextCustomer], delay)) continue;
        ++_nextCustomer;
        // Counted as soon as the walk is set up, so a wave cannot be taken for finished while one
        // of its customers is still on the way in.
        ++_insideCount;
        delay += 0.75f;
    }
}

bool FoodRestaurant::walkIn(CustomerItem& customer, float delay) {
    std::vector<Place*> free;
    for (Place& place : _places) {
        if (!place.customer && !place.occupied) free.push_back(&place);
    }
    if (free.empty()) return false;
    Place& place = *pickOne(free);
    // The place is taken at once, but its customer is set only on arrival. In between nobody else
    // picks it, and no plate dropped there is judged.
    place.occupied = true;
    const bool fromLeft = randomInt(0, 1) == 1;
    const Vec2 start{fromLeft ? 0 : getWidth(), place.position.y};
    customer.setPosition(start);
    customer.setFlipped(fromLeft);
    _walkLayer->addChild(&customer, 0);
    customer.playSequence("walk", true);
    // The time follows from the distance, so that everyone walks equally fast: 750 to go takes 2
    // s.
    customer.run(sequence(delayFor(delay), moveTo(std::abs(start.x - place.position.x) / walkSpeed, place.position),
                          call([this, &customer, &place] {
                              customer.reparent(_customerLayer, 100);
                              place.customer = &customer;
                              place.ordering = true;
                              showOrderOf(customer);
                              customer.playSequence("idle", true);
                          })));
    return true;
}

FoodRestaurant::Place* FoodRestaurant::placeOf(const FoodItem& plate) {
    for (Place& place : _places) {
        // A customer who is eating, or whose next order is not fully shown yet, is not ordering
        // and is passed over, so a plate dropped there just goes back.
        if (place.customer && place.ordering && place.customer->getServingBox().contains(plate.getWorldPosition())) {
            return &place;
        }
    }
    return nullptr;
}

FoodRestaurant::BeltPlace* FoodRestaurant::beltPlaceOf(const FoodItem& plate) {
    const auto found = std::ranges::find(_belt, &plate, &BeltPlace::plate);
    return found == _belt.end() ? nullptr : &*found;
}

void FoodRestaurant::onDrop(FoodItem& plate) {
    plate.setZ(100);
    Place* place = _playing ? placeOf(plate) : nullptr;
    if (place && place->customer->getInfo().isSame(plate.getInfo())) return serve(plate, *place);
    // Only a plate dropped on a customer who is ordering counts as a wrong answer; one let go
    // elsewhere returns without a sound of failure.
    if (place) {
        _answers.answer(false);
        CustomerItem* customer = place->customer;
        customer->playSequence("lose", false, [customer] { customer->playSequence("idle", true); });
    }
    sendBack(plate);
}

void FoodRestaurant::sendBack(FoodItem& plate) {
    const BeltPlace* place = beltPlaceOf(plate);
    if (!place) return plate.stayPut();
    // To where its place will be a quarter of a second later.
    plate.settleAt(place->position - Vec2{15 * _beltSpeed, 0}, 0.25f);
}

void FoodRestaurant::serve(FoodItem& plate, Place& place) {
    // Serving restarts the 3 s after which the belt slows down, and raises the boost by one up to
    // 5.
    _lastSlowDown = _elapsed;
    if (_boost <= 4) ++_boost;
    // The plate leaves its place before it is moved, so the belt no longer carries it and
    // updateBelt fills the place again when it wraps.
    if (BeltPlace* belt = beltPlaceOf(plate)) belt->plate = nullptr;
    CustomerItem& customer = *place.customer;
    // When customers are replaced, the seat is freed while its customer still eats. Nobody walks
    // into it, because the next wave waits until _insideCount is 0. Otherwise the customer keeps
    // the seat and merely stops ordering.
    if (_replaceCustomer) {
        place.customer = nullptr;
        place.occupied = false;
    } else {
        place.ordering = false;
    }
    customer.hideOrder();
    _answers.answerAfterVoice(plate.getInfo().adapter.audio, *this);
    plate.lockAt(plate.getWorldPosition());
    plate.setOffBelt(true);
    plate.cleanPlate();
    plate.run(spawn(moveTo(0.15f, {place.position.x, servedY}), scaleTo(0.15f, 0.8f)));
    playOnce(*_root, assets.animation("effect"), place.position, 1000);
    earnCoin();
    // Customer and plate must outlast this sequence, since afterMeal moves both; the plate is
    // removed there and not here.
    customer.playSequence("win", false, [this, &customer, &plate] { afterMeal(customer, plate); });
}

void FoodRestaurant::afterMeal(CustomerItem& customer, FoodItem& plate) {
    customer.playSequence("idle", true);
    // The empty plate slides off and is gone.
    const float x = plate.getX();
    const bool right = x > getWidth() / 2;
    // The plate leaves by the nearer side at 1024 a second: from x 362 on the left half it goes
    // 512 to -150 in half a second.
    const float to = right ? getWidth() + 150 : -150;
    plate.run(sequence(moveTo(std::abs(to - x) / 1024, {to, plate.getY()}), removeSelf()));

    if (!_replaceCustomer) {
        // The repeat counts the meals still to come: from 3 it drops to 2 and the customer orders
        // again, and after the third meal it is 0 and the customer leaves. The seat takes plates
        // again only once the new order has been shown.
        customer.setRepeat(customer.getInfo().repeat - 1);
        if (customer.getInfo().repeat >= 1) {
            return showOrderOf(customer, [this, &customer] {
                for (Place& place : _places) {
                    if (place.customer == &customer) place.ordering = true;
                }
            });
        }
    }
    walkOut(customer);
}

void FoodRestaurant::showOrderOf(CustomerItem& customer, Callback shown) {
    playSound(assets.sound("pop"));
    playSound(assets.sound("huzz"));
    customer.showOrder(std::move(shown));
}

void FoodRestaurant::walkOut(CustomerItem& customer) {
    --_insideCount;
    customer.stopAllActions();
    customer.reparent(_walkLayer, 100);
    customer.playSequence("walk", true);
    // A flipped customer came in from the left and goes out on the right, so each walks on in the
    // direction it faces.
    const float to = customer.isFlipped() ? getWidth() + 150 : -150;
    customer.run(sequence(moveTo(std::abs(to - customer.getX()) / walkSpeed, {to, customer.getY()}), hideSelf()));
    // The last one out decides what follows: another wave if customers are replaced and some are
    // left, otherwise the end of the game.
    if (_insideCount > 0) return;
    if (_replaceCustomer && _nextCustomer < _customers.size()) {
        return after(1, [this] { addCustomers(randomInt(_onboard.minimum, _onboard.maximum), false); });
    }
    after(1, [this] { endGame(); });
}

void FoodRestaurant::earnCoin() {
    ++_coins;
    _coinLabel->setText(fmt::format("{}/{}", _coins, _totalCoins));
    _coinLabel->run(sequence(scaleTo(0.125f, 1.25f), scaleTo(0.125f, 1)));
}

void FoodRestaurant::updateBelt(float seconds) {
    _elapsed += seconds;
    // Each 3 s without a serving take one step off the boost, down to 0.
    if (_elapsed - _lastSlowDown > 3) {
        _boost = std::max(0, _boost - 1);
        _lastSlowDown = _elapsed;
    }
    // The distance for this step, scaled by its length. At 60 steps a second a boost of 0 gives 3
    // a step, and a boost of 5 gives 25 / 7.5 + 3, about 6.3.
    _beltSpeed = (static_cast<float>(_boost * _boost) / 7.5f + 3) * seconds * 60;

    for (std::size_t i = 0; i < _tiles.size(); ++i) _tiles[i]->setX(_tiles[i]->getX() - _beltSpeed);
    // A second pass, because a tile that has left the window is put behind the one before it,
    // which must have moved already. The first tile follows the last, so the three form a ring.
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        ImageView* tile = _tiles[i];
        if (tile->getX() > -tile->getWidth()) continue;
        const ImageView* before = _tiles[(i + _tiles.size() - 1) % _tiles.size()];
        tile->setX(before->getX() + before->getWidth() - tileOverlap);
    }

    const std::vector<FoodRestaurantInfo> seated = [this] {
        std::vector<FoodRestaurantInfo> infos;
        for (const Place& place : _places) {
            if (place.customer) infos.push_back(place.customer->getInfo());
        }
        return infos;
    }();
    for (std::size_t i = 0; i < _belt.size(); ++i) {
        BeltPlace& place = _belt[i];
        place.position.x -= _beltSpeed;
        if (place.position.x < wrapAt) {
            // The place goes to the tail, 350 behind the one before it in the ring, the first
            // behind the last. A plate still on it comes round again; only a place emptied by
            // serving gets a new one.
            place.position.x = _belt[(i + _belt.size() - 1) % _belt.size()].position.x + wrapStep;
            if (!place.plate) {
                // With nobody seated, the other foods; without any, the orders, as the belt was first filled.
                const std::vector<FoodRestaurantInfo>& pool = !seated.empty()      ? seated
                                                              : _itemInfos.empty() ? _customerInfos
                                                                                   : _itemInfos;
                addPlate(pickOne(pool), 4, place);
            }
        }
        // A plate that is held, settling, served or shown by the guide keeps its own position
        // while its place moves on beneath it.
        if (place.plate && place.plate->isOnBelt()) place.plate->setPosition(place.position);
    }
}

std::vector<FoodRestaurantInfo> FoodRestaurant::waitingOrders() const {
    std::vector<FoodRestaurantInfo> orders;
    for (const Place& place : _places) {
        if (place.customer && place.ordering) orders.push_back(place.customer->getInfo());
    }
    return orders;
}

void FoodRestaurant::supplyPlates() {
    std::vector<FoodRestaurantInfo> orders = waitingOrders();
    // One plate for a waiting order beyond the right edge is enough, and then nothing is changed.
    const bool coming = std::ranges::any_of(_belt, [&](const BeltPlace& place) {
        return place.plate && place.position.x > getWidth() &&
               std::ranges::any_of(orders, [&](const auto& order) { return order.isSame(place.plate->getInfo()); });
    });
    if (coming || orders.empty()) return;
    shuffleList(orders);
    auto order = orders.begin();
    for (BeltPlace& place : _belt) {
        if (order == orders.end()) break;
        // Swaps happen more than 200 beyond the edge, where they are not seen. Empty places are
        // left for updateBelt to fill when they wrap.
        if (!place.plate || place.position.x <= getWidth() + 200) continue;
        place.plate->removeFromParent();
        addPlate(*order++, 4, place);
    }
}

void FoodRestaurant::showGuide() {
    if (!_guiding || !_playing) return;
    const std::vector<FoodRestaurantInfo> orders = waitingOrders();
    if (orders.empty()) return;
    const FoodRestaurantInfo order = pickOne(orders);
    for (BeltPlace& place : _belt) {
        FoodItem* plate = place.plate;
        // Only a plate lying on the belt within the window can show the way.
        if (!plate || !plate->isOnBelt() || place.position.x <= 0 || place.position.x >= getWidth() ||
            !order.isSame(plate->getInfo())) {
            continue;
        }
        const Place* seat = nullptr;
        for (const Place& each : _places) {
            if (each.customer && each.ordering && each.customer->getInfo().isSame(order)) seat = &each;
        }
        if (!seat) return;
        // The plate itself shows the way, and goes back.
        plate->setOffBelt(true);
        plate->setZ(1000);
        playSound(assets.sound("dish_move"));
        playSound(assets.sound("drag"));
        // The trip takes 0.5 + 0.15 + 0.25 = 0.9 s, and then the belt carries the plate again. The
        // tag lets the pick-up callback find and stop it; without that the plate would go on
        // moving by itself in the child's hand.
        plate->run(sequence(moveTo(0.5f, seat->position), delayFor(0.15f),
                            moveTo(0.25f, place.position - Vec2{15 * _beltSpeed, 0}), call([plate] {
                                plate->setOffBelt(false);
                                plate->setZ(100);
                            })),
                   guideTag);
        return;
    }
    // No plate of the order is on the screen yet: it looks again in half a second, and then every 7 s.
    after(0, [this] { _guide.every({.interval = guideEvery, .firstAfter = guideAgain}, [this] { showGuide(); }); });
}

void FoodRestaurant::endGame() {
    // Cleared first, so that drops are no longer judged and neither the guide nor nextMove offers
    // a plate during the celebration.
    _playing = false;
    setWaitingForChild(false);
    // The belt stands still under the celebration, and nothing more comes.
    stopEffect();
    _supply.cancel();
    _guide.cancel();
    _beltRun.cancel();
    onFinishGame();
}

std::optional<Move> FoodRestaurant::nextMove() const {
    if (!isWaitingForChild() || !_playing) return std::nullopt;
    for (const Place& seat : _places) {
        // A customer with an action under way is still moving, so its position could not be aimed
        // at yet.
        if (!seat.customer || !seat.ordering || seat.customer->getActionCount() > 0) continue;
        for (const BeltPlace& place : _belt) {
            const FoodItem* plate = place.plate;
            // The plate must be at rest and at least 130 inside both edges, so that a drag can
            // take hold of it before the belt carries it out.
            if (plate && plate->isOnBelt() && plate->getActionCount() == 0 && place.position.x > 130 &&
                place.position.x < getWidth() - 130 && seat.customer->getInfo().isSame(plate->getInfo())) {
                return Move::dragFrom(plate->getWorldPosition(), seat.customer->getWorldPosition());
            }
        }
    }
    return std::nullopt;
}
