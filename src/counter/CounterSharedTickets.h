#pragma once
// The order tickets every counter scene shows: the small ticket that drops in from the top when an order is
// taken and rises away when it ends, and the big sheet (BigTicketLayer) it opens with what the customer said
// when ordering. The scenes keep their own small ticket button and big sheet; these move and build them the
// same way everywhere.
#include <functional>
#include <initializer_list>

namespace engine {
class Node;
}  // namespace engine
class BigTicketLayer;
class Character;

namespace counter_tickets {

// The shade and sheet of the big ticket sit here over the scene.
constexpr int kShadeZ = 3;

// Where the tickets hang from: below the visible HUD panels, never over them (`screenTop` without any).
float belowThePanels(float screenTop, std::initializer_list<const engine::Node*> panels);
// The small ticket shows and drops from just above the top of a `layerHeight` tall scene to `rest` (0.5 s,
// slowing down); its earlier motions stop.
void dropSmallTicket(engine::Node* ticket, float layerHeight, float rest);
// The small ticket rises out of sight above a `layerHeight` tall scene (0.5 s, speeding up), then hides at its
// normal size.
void liftSmallTicket(engine::Node* ticket, float layerHeight);
// The big sheet with the customer's order lines, grown out of `smallTicket` (hidden meanwhile; may be null)
// and hung from `top`, added to `host` at kShadeZ; a tap without a drag calls `onTap`. Null without a customer.
BigTicketLayer* openBigTicket(engine::Node* host, const Character* customer, engine::Node* smallTicket, float top,
                              std::function<void()> onTap);

}  // namespace counter_tickets
