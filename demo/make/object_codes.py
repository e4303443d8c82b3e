"""What the numbers the type descriptors store mean in the game: object ids, weapons, movement
modes and touch effects, under the names the engine's code gives them (src/world/object_ids.h,
movement_modes.h and touch_codes.h)."""

# Object ids (worldFTileID).
PLAYER_SHIP = 1
INERT_BUTTON_A = 3
QUIT_BUTTON = 4
PLAYER_SHOT = 5
DEBRIS = 7
ENEMY = 9
EXPLOSION = 12
INTRO_BANNER = 13
GAME_OVER_BANNER = 14
PINNED_PICTURE_A = 16
PINNED_PICTURE_B = 18
BOLT = 20
FLAK = 21
BOMB = 22
ASTEROID = 23
INERT_BUTTON_B = 25
WARP_BUTTON = 26
SHRINK_HEIGHT_BUTTON = 27
GROW_HEIGHT_BUTTON = 28
GROW_WIDTH_BUTTON = 29
SHRINK_WIDTH_BUTTON = 30
TITLE_BUTTON = 31
SCALE_RESET_BUTTON = 32
GUNSHIP_A = 34
GUNSHIP_B = 35
GUNSHIP_C = 36
TURRET = 37
HUD_PANEL = 40
BONUS = 41

# Kinds that the level start leaves dormant, to be spawned or restarted by the rules.
POOLED = {PLAYER_SHOT, DEBRIS, EXPLOSION, GAME_OVER_BANNER, BOLT, FLAK, BOMB, BONUS}

# Weapons (useWeapon): a weapon spawns the first dormant object whose id is its number.
WEAPON_PLAYER_SHOT = PLAYER_SHOT
WEAPON_DEBRIS = DEBRIS
WEAPON_RELAUNCHED_ENEMY = ENEMY
WEAPON_GAME_OVER_BANNER = GAME_OVER_BANNER
WEAPON_BOLT = BOLT
WEAPON_FLAK = FLAK
WEAPON_BOMB = BOMB

# Movement modes (worldFTilePlayerMove).
MOVE_UP_ONLY = 0
MOVE_RIGHT_ONLY = 1
MOVE_DOWN_ONLY = 2
MOVE_LEFT_AND_RIGHT = 3
MOVE_LEFT_ONLY = 4
MOVE_UP_AND_DOWN = 5
MOVE_ANY_DIRECTION = 6

# Touch effects: transport directions and what a contact does to a collision-destroy object.
CARRY_DOWN = 2
CARRY_LEFT = 4
CARRY_RIGHT = 6
CARRY_UP = 8
VANISH_ON_CONTACT = 1
FADE_ON_CONTACT = 2
