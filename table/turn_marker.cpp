/*
 * Hands every frame repaint of the animation on to the table screen given at construction, drawing
 * nothing itself.
 */
#include "table/turn_marker.h"

#include "table/table_view_screen.h"

namespace table {

TurnMarker::TurnMarker(std::int32_t id, std::int32_t width, std::int32_t height,
                       TableViewScreen* screen)
    : Animation(id, 0, 0, width, height, screen), screen_(screen) {}

void TurnMarker::RepaintFrame() { screen_->RepaintTurnMarker(); }

}  // namespace table
