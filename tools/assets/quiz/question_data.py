"""The words of the quiz levels. Each line is one question:

    answer word | Twemoji file name (empty in the level without pictures) |
    two wrong choices [| question | answer text]

Wrong choices come from the same theme, so all three buttons are plausible.
Question and answer texts appear only in the levels that show them and stay
short, because the game shows them on one line in large letters."""

# Level 1, a sunny meadow: first words from home, toys and the sky.
LEVEL_1 = """
sun|2600|moon,star
moon|1f319|sun,cloud
star|2b50|moon,sun
rainbow|1f308|cloud,flower
cloud|2601|rainbow,star
flower|1f33c|tree,leaf
tree|1f333|flower,house
house|1f3e0|tree,door
balloon|1f388|kite,ball
kite|1fa81|balloon,bird
teddy bear|1f9f8|doll,ball
book|1f4d5|pencil,bag
cake|1f382|cookie,bread
gift|1f381|cake,book
clock|23f0|bell,key
key|1f511|door,clock
bell|1f514|drum,clock
drum|1f941|guitar,bell
guitar|1f3b8|drum,piano
pencil|270f|crayon,book
scissors|2702|pencil,key
umbrella|2602|hat,kite
chair|1fa91|bed,table
bed|1f6cf|chair,door
door|1f6aa|house,bed
candle|1f56f|cake,lamp
cookie|1f36a|cake,bread
ice cream|1f366|cake,cookie
"""

# Level 2, the farm: who says what.
LEVEL_2 = """
cow|1f404|pig,horse|Who says moo?|A cow says moo!
pig|1f416|cow,sheep|Who says oink?|A pig says oink!
sheep|1f411|goat,pig|Who says baa?|Sheep say baa!
horse|1f40e|donkey,cow|Who says neigh?|A horse neighs!
duck|1f986|goose,hen|Who quacks?|A duck quacks!
hen|1f414|duck,turkey|Who says cluck?|A hen clucks!
dog|1f415|cat,pig|Who says woof?|A dog says woof!
cat|1f408|dog,mouse|Who meows?|A cat meows!
rooster|1f413|duck,turkey|Who crows?|A rooster crows!
mouse|1f401|cat,rabbit|Who squeaks?|A mouse!
rabbit|1f407|mouse,goat|Who hops?|A rabbit hops!
turkey|1f983|hen,goose|Who gobbles?|A turkey!
donkey|1facf|horse,cow|Hee-haw, who?|A donkey!
goose|1fabf|duck,hen|Who honks?|A goose honks!
chick|1f424|duck,hen|Who cheeps?|A chick cheeps!
goat|1f410|sheep,cow|Has a beard?|A goat!
bee|1f41d|fly,ant|Makes honey?|A bee!
frog|1f438|duck,fish|Who says ribbit?|A frog!
farmer|1f9d1-200d-1f33e|doctor,baker|Who grows food?|A farmer!
tractor|1f69c|car,bus|Pulls a plow?|A tractor!
egg|1f95a|milk,bread|A hen lays it?|An egg!
"""

# Level 4, the forest: animals and things among the trees.
LEVEL_4 = """
owl|1f989|bat,eagle|Who hoots?|An owl hoots!
bear|1f43b|wolf,fox|Loves honey?|A bear!
fox|1f98a|wolf,dog|Bushy red tail?|It is a fox!
deer|1f98c|horse,goat|Has antlers?|A deer!
squirrel|1f43f|mouse,rabbit|Who hides nuts?|A squirrel!
hedgehog|1f994|mouse,mole|Who is spiky?|A hedgehog!
wolf|1f43a|fox,bear|Who howls?|A wolf howls!
raccoon|1f99d|fox,cat|Wears a mask?|A raccoon!
beaver|1f9ab|otter,bear|Builds a dam?|A beaver!
bat|1f987|mouse,bird|Flies at night?|A bat!
snail|1f40c|worm,ant|Who is slow?|A snail is slow!
butterfly|1f98b|bee,ant|Who flutters?|A butterfly!
ladybug|1f41e|ant,spider|Red with spots?|A ladybug!
ant|1f41c|bee,spider|Lives in a hill?|An ant!
spider|1f577|ant,beetle|Spins a web?|A spider!
caterpillar|1f41b|snail,worm|Will fly one day?|A caterpillar!
snake|1f40d|worm,lizard|Who hisses?|A snake hisses!
bird|1f426|bat,bee|Who sings?|A bird sings!
eagle|1f985|bat,bee|Who flies high?|An eagle!
lizard|1f98e|frog,worm|Loves the sun?|A lizard!
worm|1fab1|bird,snail|Lives in soil?|A worm!
beetle|1fab2|ant,worm|Who is shiny?|A beetle!
moose|1face|deer,horse|Who is this?|It is a moose!
mushroom|1f344|flower,leaf|Grows in shade?|A mushroom!
pine tree|1f332|flower,bush|What is tall?|A pine tree!
leaf|1f341|flower,rock|Falls in autumn?|A leaf falls!
nut|1f330|egg,rock|Squirrels eat it?|A nut!
wood|1fab5|rock,leaf|We chop it up?|Wood!
fire|1f525|water,ice|What is hot?|Fire is hot!
tent|26fa|house,hut|We camp in it?|A tent!
nest|1faba|tent,cave|A bird's home?|A nest!
rock|1faa8|leaf,feather|What is hard?|A rock is hard!
"""

# Level 5, the stadium: sports and their things.
LEVEL_5 = """
football|26bd|basketball,rugby ball
basketball|1f3c0|football,volleyball
baseball|26be|tennis ball,golf
tennis ball|1f3be|baseball,football
volleyball|1f3d0|football,basketball
rugby ball|1f3c9|football,baseball
bowling|1f3b3|golf,skittles
golf|26f3|hockey,tennis ball
ping pong|1f3d3|tennis ball,badminton
badminton|1f3f8|ping pong,tennis ball
hockey|1f3d2|golf,skis
skates|26f8|skis,sled
skis|1f3bf|skates,sled
trophy|1f3c6|medal,cup
medal|1f3c5|trophy,coin
bicycle|1f6b2|skateboard,scooter
boxing glove|1f94a|mitten,ball
skateboard|1f6f9|bicycle,skates
goal|1f945|basket,fence
sneaker|1f45f|boot,sock
swimmer|1f3ca|runner,skier
sled|1f6f7|skis,skates
stopwatch|23f1|clock,medal
"""

# Level 6, the fashion shop: riddles about clothes, in words only.
LEVEL_6 = """
hat||sock,belt|On your head?|A hat!
shoes||gloves,scarf|On your feet?|Shoes!
gloves||boots,tie|For cold hands?|Gloves!
scarf||belt,sock|On a cold neck?|A scarf!
umbrella||sunglasses,tie|For rainy days?|An umbrella!
sunglasses||mittens,boots|For sunny days?|Sunglasses!
belt||cap,ring|Holds up pants?|A belt!
pajamas||swimsuit,coat|Wear it to bed?|Pajamas!
swimsuit||coat,scarf|Wear it to swim?|A swimsuit!
ring||shoe,hat|On your finger?|A ring!
boots||slippers,crown|For puddles?|Boots!
crown||helmet,cap|A queen's hat?|A crown!
socks||gloves,hats|In your shoes?|Socks!
coat||shorts,T-shirt|For winter?|A coat!
dress||pajamas,apron|For a party?|A pretty dress!
helmet||crown,wig|Safe on a bike?|A helmet!
watch||ring,necklace|Tells the time?|A watch!
backpack||hat,watch|Carries books?|A backpack!
pants||dress,coat|Has two legs?|Pants!
shorts||coat,boots|For hot summer?|Shorts!
apron||cape,crown|Worn to cook?|An apron!
slippers||boots,skates|Shoes for home?|Slippers!
necklace||belt,watch|Pretty beads?|A necklace!
cape||apron,coat|A hero wears it?|A cape!
"""

# Level 7, under the sea.
LEVEL_7 = """
fish|1f41f|shark,whale
whale|1f433|dolphin,shark
dolphin|1f42c|whale,fish
shark|1f988|dolphin,whale
octopus|1f419|squid,crab
crab|1f980|lobster,shrimp
shrimp|1f990|crab,lobster
squid|1f991|octopus,fish
lobster|1f99e|crab,shrimp
turtle|1f422|crab,frog
seal|1f9ad|penguin,whale
jellyfish|1fabc|octopus,squid
shell|1f41a|rock,coral
coral|1fab8|shell,seaweed
penguin|1f427|seal,duck
pufferfish|1f421|fish,shark
sailboat|26f5|ship,canoe
anchor|2693|hook,boat
wave|1f30a|cloud,rain
oyster|1f9aa|shell,crab
"""

# Level 8, the town: things that go.
LEVEL_8 = """
car|1f697|bus,taxi
bus|1f68c|car,train
taxi|1f695|car,van
fire truck|1f692|ambulance,police car
police car|1f693|taxi,fire truck
ambulance|1f691|fire truck,bus
truck|1f69a|van,bus
motorbike|1f3cd|bicycle,scooter
train|1f686|bus,tram
airplane|2708|helicopter,rocket
helicopter|1f681|airplane,rocket
rocket|1f680|airplane,helicopter
ship|1f6a2|boat,canoe
scooter|1f6f4|motorbike,skateboard
tram|1f68b|train,bus
racing car|1f3ce|taxi,truck
canoe|1f6f6|ship,raft
van|1f690|bus,car
traffic light|1f6a6|street lamp,stop sign
parachute|1fa82|balloon,kite
cable car|1f6a0|tram,train
"""

# Level 9, the farm again: fruit and vegetables it grows.
LEVEL_9 = """
apple|1f34e|cherry,tomato|Red and crisp?|An apple!
banana|1f34c|lemon,corn|Monkeys love it?|A banana!
carrot|1f955|potato,corn|Rabbits love it?|A carrot!
corn|1f33d|banana,carrot|Yellow on a cob?|Corn!
grapes|1f347|lemons,apples|In bunches?|Grapes!
strawberry|1f353|cherries,plum|Red with seeds?|A strawberry!
watermelon|1f349|pumpkin,apple|Big and juicy?|A watermelon!
orange|1f34a|lemon,apple|Round and juicy?|An orange!
lemon|1f34b|banana,orange|Yellow and sour?|A lemon!
pear|1f350|apple,lemon|What is this?|It is a pear!
cherries|1f352|grapes,apples|Two on a stem?|Cherries!
peach|1f351|apple,orange|Soft and fuzzy?|A peach!
potato|1f954|carrot,onion|Makes chips?|A potato!
tomato|1f345|apple,cherries|Red in a salad?|A tomato!
broccoli|1f966|lettuce,peas|A little tree?|Broccoli!
eggplant|1f346|pepper,plum|A purple veggie?|An eggplant!
pineapple|1f34d|coconut,mango|A spiky fruit?|A pineapple!
onion|1f9c5|potato,garlic|Makes you cry?|An onion!
pepper|1fad1|tomato,potato|Green and crisp?|A pepper!
cucumber|1f952|pepper,banana|Long and green?|A cucumber!
kiwi|1f95d|potato,pear|Fuzzy outside?|A kiwi!
"""

# The levels with a question file: number -> (questions, questions per game,
# whether the level shows question and answer texts, whether it shows pictures).
LEVELS = {
    1: (LEVEL_1, 18, False, True),
    2: (LEVEL_2, 15, True, True),
    4: (LEVEL_4, 24, True, True),
    5: (LEVEL_5, 16, False, True),
    6: (LEVEL_6, 16, True, False),
    7: (LEVEL_7, 10, False, True),
    8: (LEVEL_8, 14, False, True),
    9: (LEVEL_9, 13, True, True),
}
