// The game state: five process-wide integers through which scenes pass the sound switch and the plant
// choice to each other. They start with these values at every launch and are never stored.
#pragma once

extern int music;       // sound switch: 1 on, 0 off
extern int type;        // plant kind chosen: 1 flowers, 2 fruit, 3 vegetables (0 before a choice)
extern int Flower_Type; // flower variety, 1 to 5
extern int Fruit_Type;  // fruit variety, 1 to 5
extern int Veg_Type;    // vegetable variety, 1 to 6

/// Puts the five back to their launch values (a new process, or a test starting over).
void resetGameState();
