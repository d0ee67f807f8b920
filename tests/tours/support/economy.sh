# What the tours of the auction house need beside support/tour.sh, sourced after client_run.sh:
#   tour_listing JSON        a listing of an earlier day (POST /__control/auction), for example
#                            '{"seller":"1001","ItemType":"4","ID":"1","Count":"2","Price":"300",
#                              "age":400,"buyer":"1002"}'; prints its auction id
# Bash only; needs node.

tour_listing() {
  node -e "const q=require('http').request({host:'127.0.0.1',port:$GAME_PORT,path:'/__control/auction',method:'POST'},(r)=>{let b='';r.on('data',(c)=>b+=c);r.on('end',()=>{if(r.statusCode!==200){console.error(b);process.exit(1)}console.log(JSON.parse(b).auctionID)})});q.on('error',()=>process.exit(1));q.end(process.argv[1])" "$1"
}
