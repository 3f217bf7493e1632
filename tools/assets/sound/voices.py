"""What the tracing screens say, and the file each saying is played from.

English letters are spelt as a teacher names them: the synthesiser would read
a lone "A" as the article (H stays a letter: its lexicon lacks "aitch"). Chinese words carry their characters and their
reading in pinyin or Jyutping with tone numbers, so that the reading is ours
and not a dictionary's guess.
"""

from __future__ import annotations

from typing import NamedTuple

LETTER_NAMES = {
    "a": "ay", "b": "bee", "c": "see", "d": "dee", "e": "ee", "f": "eff",
    "g": "jee", "h": "H", "i": "eye", "j": "jay", "k": "kay", "l": "ell",
    "m": "em", "n": "en", "o": "oh", "p": "pee", "q": "cue", "r": "are",
    "s": "ess", "t": "tee", "u": "you", "v": "vee", "w": "double you",
    "x": "ex", "y": "why", "z": "zee",
}


class Word(NamedTuple):
    letter: str
    stem: str         # English word file, also the Cantonese one
    english: str      # as spoken
    mandarin_stem: str
    hanzi: str        # simplified, as the Mandarin voice says it
    pinyin: str
    cantonese: str    # traditional, the everyday Hong Kong word
    jyutping: str


# The picture words of the letters, a to z. The Mandarin files of g and t
# keep the names the screens ask for (m_girff, m_tortise).
WORDS = [
    Word("a", "apple", "apple", "m_apple", "苹果", "ping2 guo3", "蘋果", "ping4 gwo2"),
    Word("b", "butterfly", "butterfly", "m_butterfly", "蝴蝶", "hu2 die2", "蝴蝶", "wu4 dip6"),
    Word("c", "cat", "cat", "m_cat", "猫", "mao1", "貓", "maau1"),
    Word("d", "dog", "dog", "m_dog", "狗", "gou3", "狗", "gau2"),
    Word("e", "elephant", "elephant", "m_elephant", "大象", "da4 xiang4", "大象", "daai6 zoeng6"),
    Word("f", "fish", "fish", "m_fish", "鱼", "yu2", "魚", "jyu4"),
    Word("g", "giraffe", "giraffe", "m_girff", "长颈鹿", "chang2 jing3 lu4", "長頸鹿", "coeng4 geng2 luk6"),
    Word("h", "horse", "horse", "m_horse", "马", "ma3", "馬", "maa5"),
    Word("i", "icecream", "ice cream", "m_icecream", "冰淇淋", "bing1 qi2 lin2", "雪糕", "syut3 gou1"),
    Word("j", "jellyfish", "jellyfish", "m_jellyfish", "水母", "shui3 mu3", "水母", "seoi2 mou5"),
    Word("k", "kangaroo", "kangaroo", "m_kangaroo", "袋鼠", "dai4 shu3", "袋鼠", "doi6 syu2"),
    Word("l", "lion", "lion", "m_lion", "狮子", "shi1 zi5", "獅子", "si1 zi2"),
    Word("m", "monkey", "monkey", "m_monkey", "猴子", "hou2 zi5", "猴子", "hau4 zi2"),
    Word("n", "nest", "nest", "m_nest", "鸟窝", "niao3 wo1", "雀仔竇", "zoek3 zai2 dau3"),
    Word("o", "ostrich", "ostrich", "m_ostrich", "鸵鸟", "tuo2 niao3", "鴕鳥", "to4 niu5"),
    Word("p", "parrot", "parrot", "m_parrot", "鹦鹉", "ying1 wu3", "鸚鵡", "jing1 mou5"),
    Word("q", "queen", "queen", "m_queen", "女王", "nv3 wang2", "女王", "neoi5 wong4"),
    Word("r", "rabbit", "rabbit", "m_rabbit", "兔子", "tu4 zi5", "兔仔", "tou3 zai2"),
    Word("s", "squirrel", "squirrel", "m_squirrel", "松鼠", "song1 shu3", "松鼠", "cung4 syu2"),
    Word("t", "tortoise", "tortoise", "m_tortise", "乌龟", "wu1 gui1", "烏龜", "wu1 gwai1"),
    Word("u", "umbrella", "umbrella", "m_umbrella", "雨伞", "yu3 san3", "雨遮", "jyu5 ze1"),
    Word("v", "violin", "violin", "m_violin", "小提琴", "xiao3 ti2 qin2", "小提琴", "siu2 tai4 kam4"),
    Word("w", "wolf", "wolf", "m_wolf", "狼", "lang2", "狼", "long4"),
    Word("x", "xylophone", "xylophone", "m_xylophone", "木琴", "mu4 qin2", "木琴", "muk6 kam4"),
    Word("y", "yacht", "yacht", "m_yacht", "游艇", "you2 ting3", "遊艇", "jau4 teng5"),
    Word("z", "zebra", "zebra", "m_zebra", "斑马", "ban1 ma3", "斑馬", "baan1 maa5"),
]


class Number(NamedTuple):
    value: int
    english: str
    hanzi: str
    pinyin: str
    jyutping: str


# Zero to ten: the digits screen speaks 0 to 9, the Chinese numbers 1 to 10.
NUMBERS = [
    Number(0, "zero", "零", "ling2", "ling4"),
    Number(1, "one", "一", "yi1", "jat1"),
    Number(2, "two", "二", "er4", "ji6"),
    Number(3, "three", "三", "san1", "saam1"),
    Number(4, "four", "四", "si4", "sei3"),
    Number(5, "five", "五", "wu3", "ng5"),
    Number(6, "six", "六", "liu4", "luk6"),
    Number(7, "seven", "七", "qi1", "cat1"),
    Number(8, "eight", "八", "ba1", "baat3"),
    Number(9, "nine", "九", "jiu3", "gau2"),
    Number(10, "ten", "十", "shi2", "sap6"),
]


class Line(NamedTuple):
    path: str        # under assets/
    language: str    # "en", "cmn" or "yue"
    text: str        # English text, or the pinyin or Jyutping reading
    characters: str  # the Chinese characters ("" for English)
    kind: str        # "letter", "word" or "number": each has its own speed


def lines() -> list[Line]:
    """Every voice file, in a fixed order."""
    out = []
    for letter, name in sorted(LETTER_NAMES.items()):
        out.append(Line(f"soundmp3/e/{letter}.mp3", "en", name, "", "letter"))
    for w in WORDS:
        # The second sound of a letter: its word, under the letter's name.
        out.append(Line(f"soundmp3/apple_to_zebra/{w.letter}.mp3", "en", w.english, "", "word"))
        out.append(Line(f"soundmp3/m/{w.mandarin_stem}.mp3", "cmn", w.pinyin, w.hanzi, "word"))
        out.append(Line(f"soundmp3/c/{w.stem}.mp3", "yue", w.jyutping, w.cantonese, "word"))
    for n in NUMBERS:
        out.append(Line(f"soundmp3/e/{n.value}.mp3", "en", n.english, "", "number"))
        out.append(Line(f"soundmp3/m/{n.value}.mp3", "cmn", n.pinyin, n.hanzi, "number"))
        out.append(Line(f"soundmp3/c/{n.value}.mp3", "yue", n.jyutping, n.hanzi, "number"))
    return out
