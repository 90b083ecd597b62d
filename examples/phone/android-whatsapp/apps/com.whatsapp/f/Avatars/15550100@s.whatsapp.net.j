a profile picture
