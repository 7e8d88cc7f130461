// The game state's storage.
#include "app/GameState.h"

// Defines the shared integers; resetGameState repeats these starting values, so change both
// together.
int music = 1;
int type = 0;
int Flower_Type = 0;
int Fruit_Type = 0;
int Veg_Type = 0;

void resetGameState() {
    music = 1;
    type = 0;
    Flower_Type = 0;
    Fruit_Type = 0;
    Veg_Type = 0;
}
