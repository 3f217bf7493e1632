"""The player and ranking screens' assets: their images, a flag per country,
and the seeds of the player record and the ranking cache."""

import json

from common import Output
from player import flags, profile_art, rank_art

# The record before registration: the app fills in the device's name and
# country on the first start and registers it with the ranking service.
UNREGISTERED_PLAYER = [{
    "connected": False, "playername": "", "country": "", "city": "",
    "age": 0, "gender": "M", "mysql_player_id": 0, "playerid": 0,
}]


def main() -> None:
    out = Output("player")
    rank_art.write(out)
    profile_art.write(out)
    flags.write(out)
    out.write_text("playerinfo.json", json.dumps(UNREGISTERED_PLAYER, indent=2) + "\n")
    # No rankings are known before the service first answers: an empty list
    # shows empty bars, where made-up players would pass for real ones.
    out.write_text("ranking_data.json", "[]\n")
    out.finish()


if __name__ == "__main__":
    main()
